#include "simulator/flightgear_subcommand.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "host/command_line.h"
#include "host/exit_status.h"
#include "host/host_error.h"
#include "host/loader.h"
#include "host/panel_host.h"
#include "host/script.h"
#include "host/subcommand.h"
#include "simulator/flightgear_fgfs.h"
#include "simulator/flightgear_link.h"
#include "simulator/simulate_command.h"
#include "simulator/simulator_model.h"

namespace fs = std::filesystem;

namespace {

// One host update's worth of real time: the script's updates and waits
// poll the link at this pace.
constexpr std::chrono::duration<double> update_period(1.0 / 18);

struct FlightGearRequest {
    std::optional<std::string> script;
    std::optional<std::string> module;
    std::optional<fs::path> fg_root;
    FlightGearPorts ports;
    bool print_fgfs_args = false;
};

FlightGearRequest parse_request(int argc, char** argv, const std::optional<std::string>& module) {
    FlightGearRequest request;
    request.module = module;
    for (int i = 0; i < argc; ++i) {
        std::string word = argv[i];
        if (word == "--fg-out") request.ports.stream = flightgear_port(word, option_value(argc, argv, i, "a port"));
        else if (word == "--fg-in") request.ports.commands = flightgear_port(word, option_value(argc, argv, i, "a port"));
        else if (word == "--fg-root") request.fg_root = option_value(argc, argv, i, "FlightGear's data folder");
        else if (word == "--print-fgfs-args") request.print_fgfs_args = true;
        else if (word == "--module") request.module = option_value(argc, argv, i, "a path");
        else if (asks_for_help(word)) throw HelpAsked{};
        else if (word.size() > 1 && word[0] == '-') throw HostError("flightgear: unknown option '" + word + "'");
        else if (request.script) throw HostError("flightgear: more than one script: '" + *request.script + "' and '" + word + "'");
        else request.script = word;
    }
    if (request.print_fgfs_args == request.script.has_value())
        throw HostError("flightgear needs a script or --print-fgfs-args, not both");
    check_flightgear_ports(request.ports);
    return request;
}

std::string link_state(const FlightGearLink& link) {
    std::ostringstream out;
    out << (link.live() ? "live" : "not live") << ", taken " << link.counts().taken;
    for (size_t i = 0; i < stream_drop_count; ++i)
        out << ", " << stream_drop_name(static_cast<StreamDrop>(i)) << " " << link.counts().dropped[i];
    out << ", sent " << link.counts().lines_sent;
    return out.str();
}

// Real time passes, the link polled at the update's pace. The span is
// compared as seconds, never converted to clock ticks: a script's long wait
// stays long.
void fly_for(PanelHost& host, FlightGearLink& link, std::chrono::duration<double> span) {
    auto start = FlightGearLink::Clock::now();
    while (FlightGearLink::Clock::now() - start < span) {
        link.poll(host);
        std::this_thread::sleep_for(update_period);
    }
    link.poll(host);
}

// The query `flightgear`: whether the link is live, its packets taken and
// dropped.
ScriptCommand link_query(const FlightGearLink& link) {
    return {.name = "flightgear",
            .usage = "flightgear",
            .run = [&link](const std::vector<std::string_view>& words) -> std::optional<std::string> {
                if (words.size() > 1) throw HostError("flightgear takes no arguments");
                return link_state(link);
            }};
}

// The link polled before every line and every update, what a line made up
// sent after it, and `wait SECONDS` letting that much real time pass while
// FlightGear flies.
ScriptHooks link_hooks(PanelHost& host, FlightGearLink& link) {
    return {.before_line = [&] { link.poll(host); },
            .after_line = [&] { link.flush(); },
            .before_update = [&] { link.poll(host); },
            .wait = [&](double seconds) {
                fly_for(host, link, std::chrono::duration<double>(seconds));
            }};
}

int fly(const FlightGearRequest& request) {
    bool from_stdin = *request.script == "-";
    std::ifstream file;
    if (!from_stdin) {
        file.open(*request.script, std::ios::binary);
        if (!file) {
            std::cerr << "gaugehost: cannot open script '" << *request.script << "'\n";
            return status_failure;
        }
    }
    std::optional<ModuleLibrary> library;
    library.emplace(request.module.value_or(default_module_path()));
    PanelHost host(std::cout);
    host.attach(library->binding());
    FlightGearLink link(request.ports);
    link.subscribe(host);
    // The model of the simulator's side answers what FlightGear is not sent,
    // and everything while the link is not live.
    SimulatorModel model(host);
    model.switch_on();
    int status = run_script(host, from_stdin ? std::cin : file,
                            from_stdin ? "stdin" : *request.script, std::cout, std::cerr,
                            library_reloader(library),
                            {simulate_command(model), link_query(link)},
                            link_hooks(host, link));
    host.detach();
    return status;
}

}  // namespace

uint16_t flightgear_port(const std::string& option, const std::string& text) {
    unsigned port = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size() || port == 0 || port > 65535)
        throw HostError(option + " takes a port 1 to 65535, not '" + text + "'");
    return static_cast<uint16_t>(port);
}

void check_flightgear_ports(const FlightGearPorts& ports) {
    if (ports.stream == ports.commands)
        throw HostError("--fg-out and --fg-in are both port " + std::to_string(ports.stream) +
                        ": FlightGear's stream and the panel's changes need a port each");
}

// The protocol files stand beside the executable, in flightgear/Protocol,
// as the build tree and the release keep them.
std::string fgfs_arguments_line(const std::optional<fs::path>& fg_root, FlightGearPorts ports) {
    FgfsLinkOptions options{
        .fg_root = fg_root.value_or(default_fg_root()),
        .protocol_dir = fs::path(default_module_path()).parent_path() / "flightgear" / "Protocol",
        .stream_port = ports.stream,
        .command_port = ports.commands};
    return shell_line(fgfs_link_arguments(options));
}

// The words after `flightgear`; the module from --module before it, if any.
static int run_flightgear_command(int argc, char** argv, const std::optional<std::string>& module) {
    auto print_or_fly = [](const FlightGearRequest& request) {
        try {
            if (!request.print_fgfs_args) return fly(request);
            std::cout << fgfs_arguments_line(request.fg_root, request.ports) << "\n";
            return status_done;
        } catch (const FlightGearError& error) {
            std::cerr << "gaugehost: flightgear: " << error.what() << "\n";
            return status_failure;
        }
    };
    return run_subcommand("flightgear", [&] { return parse_request(argc, argv, module); },
                          print_or_fly, status_failure);
}

Subcommand flightgear_subcommand() {
    return {.name = "flightgear", .usage = flightgear_usage, .help = flightgear_help,
            .run = run_flightgear_command};
}
