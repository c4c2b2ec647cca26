// Feeds arbitrary bytes to the live panel's server as one HTTP request from
// this machine, without a socket: the request line, headers, query and JSON
// body as a page or anything else here may send them. Whatever the bytes, the
// server answers with a status line; never a 5xx; and every 4xx carries a
// JSON object whose "error" names what is wrong. The sanitizers watch the
// checks and the panel actions the good requests reach (clicks, tokens,
// presets, views, windows, tooltips), on a small panel of the module linked
// into this process, served as one long-lived server is.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "serve/live_panel.h"
#include "serve/live_server.h"

extern "C" LinkageHead Linkage;
extern "C" ModuleImports ImportTable;

namespace {

// A main window with a dial, a switch and the radio stack's button, and the
// radio stack, closed: every kind of request has a window, a gauge and a
// click area to reach.
constexpr const char* panel_text =
    "[Window Titles]\n"
    "Window00=Main\n"
    "Window01=Radios\n"
    "[Window00]\n"
    "size_mm=400,300\n"
    "ident=MAIN_PANEL\n"
    "gauge00=Tarvane!Airspeed, 10, 10, 150\n"
    "gauge01=Tarvane!Landing_Lights_Switch, 200, 10, 40\n"
    "gauge02=Tarvane!Radios_Toggle, 300, 10, 28, 28, tRADIO_STACK_PANEL\n"
    "[Window01]\n"
    "size_mm=350,200\n"
    "visible=0\n"
    "ident=RADIO_STACK_PANEL\n"
    "gauge00=Tarvane!Radio_COM, 0, 0, 350\n";
constexpr const char* preset_text = "setu 23 0x1845\nupdate\n";

struct Served {
    std::ostringstream warnings;
    std::unique_ptr<LivePanel> panel;
    std::unique_ptr<LiveServer> server;
};

Served* served = nullptr;
std::filesystem::path files;  // the panel's and the preset's, removed at exit

void remove_files() {
    std::filesystem::remove_all(files);
}

void write_file(const std::filesystem::path& path, const char* text) {
    std::ofstream(path) << text;
}

void fail(const std::string& why, std::string_view answer) {
    std::fprintf(stderr, "serve_requests: %s\n%.*s\n", why.c_str(), int(answer.size()),
                 answer.data());
    __builtin_trap();
}

// The status of the answer's status line.
int status_of(std::string_view answer) {
    constexpr std::string_view version = "HTTP/1.1 ";
    if (answer.substr(0, version.size()) != version || answer.size() < version.size() + 3)
        fail("the answer has no status line", answer);
    return std::atoi(std::string(answer.substr(version.size(), 3)).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/serve_requests.XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    std::filesystem::path directory = files = pattern;
    std::atexit(remove_files);
    write_file(directory / "panel.cfg", panel_text);
    std::filesystem::create_directory(directory / "presets");
    write_file(directory / "presets" / "tuned.gsc", preset_text);
    LiveOptions options;
    options.config = (directory / "panel.cfg").string();
    options.presets = (directory / "presets").string();
    options.linked_module = ModuleBinding{&Linkage, &ImportTable, 0};
    served = new Served;
    served->panel = std::make_unique<LivePanel>(options, served->warnings);
    served->server = std::make_unique<LiveServer>(*served->panel);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view request(reinterpret_cast<const char*>(data), size);
    std::string written = served->server->answer(request);
    // A connection closed before its first line asks nothing.
    if (written.empty()) {
        if (request.empty()) return 0;
        fail("no answer", request);
    }
    std::string_view answer = written;
    int status = status_of(answer);
    if (status >= 500) fail("a server error", written);
    if (status < 400) return 0;
    size_t head_end = answer.find("\r\n\r\n");
    if (head_end == std::string_view::npos) fail("the answer's head has no end", written);
    std::string_view head = answer.substr(0, head_end);
    if (head.find("Content-Type: application/json") == std::string_view::npos)
        fail("a refusal without a JSON message", written);
    nlohmann::json body = nlohmann::json::parse(answer.substr(head_end + 4), nullptr, false);
    if (!body.is_object() || !body.contains("error") || !body["error"].is_string() ||
        body["error"].get<std::string>().empty())
        fail("a refusal without a message", written);
    return 0;
}
