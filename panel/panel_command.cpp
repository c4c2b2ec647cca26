#include "panel/panel_command.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <utility>
#include <vector>

#include "host/command_line.h"
#include "host/exit_status.h"
#include "host/host_error.h"
#include "host/loader.h"
#include "host/panel_host.h"
#include "host/render.h"
#include "host/script.h"
#include "host/subcommand.h"
#include "panel/panel_config.h"
#include "panel/panel_edit.h"
#include "panel/panel_window.h"
#include "simulator/simulate_command.h"
#include "simulator/simulator_model.h"

namespace {

struct PanelRequest {
    std::string config;
    std::optional<std::string> window;
    std::optional<std::string> scenario;
    std::optional<std::string> picture;
    std::optional<std::string> module;
    std::optional<std::string> save_as;  // the panel written again through the editor
    bool night = false;
    bool list = false;
    bool transcript = false;  // what the module sends and the answers, on standard output
    bool check = false;
    bool strict = false;
    PanelOverlays overlays;
    double scale = 1;  // picture pixels a window pixel spans
};

// A scale as --scale writes it: a number above 0 up to 8.
double scale_of(const std::string& text) {
    char* end = nullptr;
    double scale = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(scale > 0 && scale <= 8))
        throw HostError("--scale takes a number above 0 up to 8, not '" + text + "'");
    return scale;
}

// areas,names,tooltips in any order and number.
PanelOverlays overlays_of(const std::string& list) {
    PanelOverlays overlays;
    size_t at = 0;
    // The comparison includes the end so that an empty last word is seen too: "areas," leaves an
    // empty word after the comma and is refused, as is an empty list.
    while (at <= list.size()) {
        // Without a further comma find returns npos, which the minimum turns into the list's size;
        // the next start then lies past the end and the loop stops.
        size_t comma = std::min(list.find(',', at), list.size());
        std::string word = list.substr(at, comma - at);
        if (word == "areas") overlays.areas = true;
        else if (word == "names") overlays.names = true;
        else if (word == "tooltips") overlays.tooltips = true;
        else throw HostError("--overlay takes areas, names and tooltips, not '" + word + "'");
        at = comma + 1;
    }
    return overlays;
}

PanelRequest parse_request(int argc, char** argv, const std::optional<std::string>& module) {
    PanelRequest request;
    request.module = module;
    std::optional<std::string> config;
    for (int i = 0; i < argc; ++i) {
        std::string word = argv[i];
        if (word == "--window") request.window = option_value(argc, argv, i, "a window's number, ident or section");
        else if (word == "--scenario") request.scenario = option_value(argc, argv, i, "a script");
        else if (word == "--night") request.night = true;
        else if (word == "--scale") request.scale = scale_of(option_value(argc, argv, i, "a scale"));
        else if (word == "--overlay") request.overlays = overlays_of(option_value(argc, argv, i, "areas,names,tooltips"));
        else if (word == "-o") request.picture = option_value(argc, argv, i, "a picture file");
        else if (word == "--save-as") request.save_as = option_value(argc, argv, i, "a panel configuration to write");
        else if (word == "--list") request.list = true;
        else if (word == "--transcript") request.transcript = true;
        else if (word == "--check") request.check = true;
        else if (word == "--strict") request.strict = true;
        else if (word == "--module") request.module = option_value(argc, argv, i, "a path");
        else if (asks_for_help(word)) throw HelpAsked{};
        else if (word.size() > 1 && word[0] == '-') throw HostError("panel: unknown option '" + word + "'");
        else if (config) throw HostError("panel: more than one panel configuration: '" + *config + "' and '" + word + "'");
        else config = word;
    }
    if (!config) throw HostError("panel needs a panel configuration");
    request.config = *config;
    bool draws = request.window || request.scenario || request.night || request.transcript ||
                 request.scale != 1 ||
                 request.overlays.areas || request.overlays.names || request.overlays.tooltips;
    if (request.check && (draws || request.picture || request.list))
        throw HostError("panel --check draws and lists nothing: it takes no other option but --strict");
    if (request.list && (draws || request.picture))
        throw HostError("panel --list draws nothing: it takes no other option but --strict");
    if (request.save_as && (draws || request.picture || request.list || request.check || request.strict))
        throw HostError("panel --save-as writes the configuration alone: it takes no other option");
    if (!request.list && !request.check && !request.picture && !request.save_as)
        throw HostError("panel needs -o OUT.png, --list, --check or --save-as OUT.cfg");
    return request;
}

// The scenario runs as a script would, its answers on `out`; a bad line
// stops it with the script's message and status.
PanelScenario scenario_of(const std::optional<std::string>& path, SimulatorModel& simulator,
                          std::ostream& out, int& status) {
    return [&path, &simulator, &out, &status](PanelHost& host) {
        if (!path) {
            host.update();
            return true;
        }
        std::ifstream file(*path, std::ios::binary);
        if (!file) throw HostError("cannot open scenario '" + *path + "'");
        status = run_script(host, file, *path, out, std::cerr, {},
                            {simulate_command(simulator)});
        return status == status_done;
    };
}

// The simulator opens the windows that say visible= (all but those saying
// visible=0) and that it can address, by an ident= it knows.
void open_visible_windows(const PanelConfig& config, SimulatorModel& simulator) {
    for (const PanelWindow& window : config.windows) {
        bool visible = window.visible.value_or(true);
        // A missing visible= counts as open. Virtual cockpit sections and windows without an ident
        // are passed over, and so is an ident that yields no id.
        if (window.kind != PanelWindow::Kind::window || !window.ident || !visible) continue;
        if (std::optional<uint32_t> id = panel_window_id_of_ident(*window.ident))
            simulator.set_window_open(*id, true);
    }
}

// A window that cannot be found may be one of lines the reader could not
// read: their problems come first.
const PanelWindow& chosen_window(const PanelConfig& config,
                                 const std::optional<std::string>& selector,
                                 const PanelReport& report) {
    try {
        return select_window(config, selector);
    } catch (const HostError&) {
        report.take(config.path, config.problems);
        throw;
    }
}

// Saving over the panel itself could only lose it, were the write to fail
// half-way: the same file under any name (a link, another spelling of the
// path) is refused.
void save_panel(const std::string& panel, const std::string& out) {
    std::error_code ignored;
    if (std::filesystem::equivalent(panel, out, ignored))
        throw HostError("panel --save-as: '" + out + "' is '" + panel +
                        "' itself; save to another file");
    write_file_atomically(out, PanelEdit::read(panel).text());
}

// The list, or the picture's transcript when asked for, is all that goes to
// standard output.
int run(const PanelRequest& request) {
    if (request.save_as) {
        save_panel(request.config, *request.save_as);
        return status_done;
    }
    PanelConfig config = read_panel_config(request.config);
    ModuleLibrary library(request.module.value_or(default_module_path()));
    std::ostream discard(nullptr);
    std::ostream& transcript = request.transcript ? std::cout : discard;
    PanelHost host(transcript);
    host.attach(library.binding());
    if (request.check) return check_panel(host, config, std::cerr, request.strict);
    PanelReport report(std::cerr, request.strict);
    if (request.list) {
        list_panel(host, config, std::cout, report);
        return status_done;
    }
    const PanelWindow& window = chosen_window(config, request.window, report);
    SimulatorModel simulator(host);
    open_visible_windows(config, simulator);
    simulator.switch_on();
    int status = status_done;
    std::optional<GaugePicture> picture =
        compose_window(host, config, window,
                       scenario_of(request.scenario, simulator, transcript, status),
                       request.night, request.overlays, report, request.scale);
    if (!picture) return status;
    write_png(std::move(*picture), *request.picture);
    return status_done;
}

// The words after `panel`; the module from --module before it, if any.
int run_panel_command(int argc, char** argv, const std::optional<std::string>& module) {
    return run_subcommand("panel", [&] { return parse_request(argc, argv, module); }, run,
                          status_bad);
}

}  // namespace

Subcommand panel_subcommand() {
    return {.name = "panel", .usage = panel_usage, .help = panel_help, .run = run_panel_command};
}
