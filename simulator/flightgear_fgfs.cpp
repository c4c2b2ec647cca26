/*
 * Turns link options into the two --generic socket options FlightGear takes, and joins words into
 * one shell line. Each option needs its protocol file to exist and a name relative to the Protocol
 * folder, so a bad setup raises FlightGearError before any option is returned.
 */
#include "simulator/flightgear_fgfs.h"

#include <cstdlib>

#include "simulator/flightgear_link.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* stream_protocol = "tarvane_out";
constexpr const char* command_protocol = "tarvane_in";

// The protocol's name as FlightGear takes it: its path from the Protocol
// folder, without ".xml".
std::string protocol_name(const FgfsLinkOptions& options, const char* stem) {
    fs::path file = options.protocol_dir / (std::string(stem) + ".xml");
    if (!fs::is_regular_file(file))
        throw FlightGearError("no protocol file " + file.string());
    // Both paths are resolved first, so symlinks and ".." don't spoil the purely textual relative
    // path. With fg_root /a/fg, the file /a/p/tarvane_out.xml becomes "../../p/tarvane_out".
    fs::path from = fs::weakly_canonical(options.fg_root / "Protocol");
    std::string name = (fs::weakly_canonical(file).lexically_relative(from)).replace_extension().string();
    if (name.empty() || name.find(',') != std::string::npos)
        throw FlightGearError("FlightGear cannot be given the protocol file " + file.string() +
                              " from " + from.string() + ": its path holds a comma");
    return name;
}

std::string generic(const char* direction, const FgfsLinkOptions& options, uint16_t port,
                    const char* stem) {
    return "--generic=socket," + std::string(direction) + "," + std::to_string(options.rate_hz) +
           ",127.0.0.1," + std::to_string(port) + ",udp," + protocol_name(options, stem);
}

// An allowed list: any character outside it, such as a space or a non-ASCII byte, gets the word
// quoted. An empty word counts as not plain, so it becomes '' and keeps its place.
bool plain_word(const std::string& word) {
    if (word.empty()) return false;
    for (char c : word) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     std::string_view("-_./=,:+@%").find(c) != std::string_view::npos;
        if (!plain) return false;
    }
    return true;
}

}  // namespace

fs::path default_fg_root() {
    // An FG_ROOT that is set but empty counts as unset.
    const char* root = std::getenv("FG_ROOT");
    return root && *root ? fs::path(root) : fs::path("/usr/share/games/flightgear");
}

std::vector<std::string> fgfs_link_arguments(const FgfsLinkOptions& options) {
    return {generic("out", options, options.stream_port, stream_protocol),
            generic("in", options, options.command_port, command_protocol)};
}

std::string shell_line(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) {
        if (!line.empty()) line += ' ';
        if (plain_word(word)) {
            line += word;
            continue;
        }
        line += '\'';
        // Nothing can be escaped inside single quotes, so a quote closes them, adds \' and opens
        // them again: it's becomes 'it'\''s'.
        for (char c : word) line += c == '\'' ? std::string("'\\''") : std::string(1, c);
        line += '\'';
    }
    return line;
}
