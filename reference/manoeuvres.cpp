/*
 * Plays a flight script through one host and turns its render lines into the pictures of a
 * manoeuvre set. The remaining lines go to the host's command interpreter unchanged, and the host
 * keeps its state from line to line, so a picture shows what the lines above it have brought
 * about. The set's name, title and gauges are gathered along the way.
 */
#include "reference/manoeuvres.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/host_error.h"
#include "host/loader.h"
#include "host/panel_host.h"
#include "host/render.h"
#include "host/script.h"

namespace {

std::vector<std::string> words_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// "# Steep turn: bank 45" gives "Steep turn". Without a colon the count becomes very large and
// substr stops at the end of the line. A bare "#" gives an empty title, so the caller tries the
// next comment line.
std::string title_of(const std::string& first_line) {
    size_t start = first_line.find_first_not_of("# \t");
    if (start == std::string::npos) return "";
    return first_line.substr(start, first_line.find(':', start) - start);
}

}  // namespace

ManoeuvreSet draw_manoeuvre(const std::string& module_path, const std::string& script_path,
                            const std::string& pictures_dir) {
    std::ifstream script(script_path, std::ios::binary);
    if (!script) throw HostError("cannot open manoeuvre script '" + script_path + "'");
    ManoeuvreSet set{std::filesystem::path(script_path).stem().string(), "", {}};
    std::filesystem::path dir = std::filesystem::path(pictures_dir) / set.name;
    std::filesystem::create_directories(dir);

    ModuleLibrary library(module_path);
    std::ostringstream events;
    PanelHost host(events);
    host.attach(library.binding());
    std::string line;
    for (size_t number = 1; std::getline(script, line); ++number) {
        // The script is opened in binary mode, so a line ending in CR LF still carries its CR
        // here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> words = words_of(line);
        if (set.title.empty() && !words.empty() && words[0][0] == '#')
            set.title = title_of(line);
        try {
            if (words.empty() || words[0] != "render") {
                // Blank lines and comments go this way too. The interpreter gets the whole line,
                // not the split words.
                run_command(host, line, events);
                continue;
            }
            if (words.size() != 3) throw HostError("render takes NAME FILE.png");
            Instance* instance = host.find(words[1]);
            if (!instance) throw HostError("no instance named '" + words[1] + "'");
            // The script names an instance, but the picture is filed under the gauge's own name,
            // which is what write_pictures looks for. The FILE.png word is required yet not used.
            std::string gauge = instance->header()->name;
            write_png(render_instance(*instance, host.resources()),
                      (dir / (gauge + ".png")).string());
            set.gauges.push_back(gauge);
        } catch (const HostError& error) {
            // Errors from the interpreter, the checks above and the drawing pass through here, so
            // they gain the same "SCRIPT:LINE: " prefix.
            throw HostError(script_path + ':' + std::to_string(number) + ": " + error.what());
        }
    }
    if (set.title.empty()) set.title = set.name;
    return set;
}
