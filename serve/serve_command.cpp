#include "serve/serve_command.h"
#include "serve/serve_request.h"

#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <iostream>
#include <thread>

#include "host/command_line.h"
#include "host/exit_status.h"
#include "host/host_error.h"
#include "host/subcommand.h"
#include "serve/live_panel.h"
#include "serve/listen_address.h"
#include "serve/live_server.h"
#include "serve/qr_code.h"
#include "simulator/flightgear_subcommand.h"

namespace {

constexpr int largest_port = 65535;

int port_of(const std::string& text) {
    int port = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size() || port < 0 ||
        port > largest_port)
        throw HostError("--port takes a port from 0 to 65535 (0 picks a free one), not '" + text +
                        "'");
    return port;
}

}  // namespace

ServeRequest read_serve_request(const std::string& command, int argc, char** argv,
                                const std::optional<std::string>& module) {
    ServeRequest request;
    request.options.module = module;
    std::optional<std::string> config;
    bool flightgear = false;
    std::optional<std::string> fg_option;  // the first FlightGear option given
    FlightGearPorts ports;
    std::optional<int> port;
    std::optional<std::string> listen;
    for (int i = 0; i < argc; ++i) {
        std::string word = argv[i];
        bool fg_word = word == "--fg-out" || word == "--fg-in" || word == "--fg-root" ||
                       word == "--print-fgfs-args";
        if (fg_word && !fg_option) fg_option = word;
        if (word == "--port") port = port_of(option_value(argc, argv, i, "a port"));
        else if (word == "--listen") listen = option_value(argc, argv, i, "an address");
        else if (word == "--flightgear") flightgear = true;
        else if (word == "--fg-out") ports.stream = flightgear_port(word, option_value(argc, argv, i, "a port"));
        else if (word == "--fg-in") ports.commands = flightgear_port(word, option_value(argc, argv, i, "a port"));
        else if (word == "--fg-root") request.fg_root = option_value(argc, argv, i, "FlightGear's data folder");
        else if (word == "--print-fgfs-args") request.print_fgfs_args = true;
        else if (word == "--scenario") request.options.scenario = option_value(argc, argv, i, "a script");
        else if (word == "--presets") request.options.presets = option_value(argc, argv, i, "a directory of scripts");
        else if (word == "--module") request.options.module = option_value(argc, argv, i, "a path");
        else if (asks_for_help(word)) throw HelpAsked{};
        else if (word.size() > 1 && word[0] == '-') throw HostError(command + ": unknown option '" + word + "'");
        else if (config) throw HostError(command + ": more than one panel configuration: '" + *config + "' and '" + word + "'");
        else config = word;
    }
    if (listen) request.listen = listen_address(*listen);
    if (port && request.listen.port && *port != *request.listen.port)
        throw HostError(command + ": --port " + std::to_string(*port) + " and --listen " + *listen +
                        " name different ports");
    request.port = port.value_or(request.listen.port.value_or(0));
    if (fg_option && !flightgear) throw HostError(command + ": " + *fg_option + " goes with --flightgear");
    if (flightgear) {
        check_flightgear_ports(ports);
        request.options.flightgear = ports;
    }
    if (request.print_fgfs_args) {
        if (config) throw HostError(command + " --print-fgfs-args takes no panel configuration");
        return request;
    }
    if (request.fg_root) throw HostError(command + ": --fg-root goes with --print-fgfs-args");
    if (!config) throw HostError(command + " needs a panel configuration");
    request.options.config = *config;
    return request;
}

namespace {

// Every connection holds a descriptor: the soft limit (1,024 on most
// systems) is raised to the hard one, and the server opens at most as many
// connections as fit below it.
size_t open_connections_allowed(size_t wanted) {
    constexpr rlim_t kept_for_the_rest = 64;  // the module, the panel's files, the link's sockets
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return wanted;
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    getrlimit(RLIMIT_NOFILE, &files);
    if (files.rlim_cur == RLIM_INFINITY) return wanted;
    if (files.rlim_cur <= kept_for_the_rest) return 1;
    return std::min(wanted, size_t(files.rlim_cur - kept_for_the_rest));
}

// The URLs to open the panel at; with a token, each as a QR code too, for
// a tablet's camera, and what the token is for.
void print_urls(const LiveServer& server) {
    bool paired = server.pairing_token().has_value();
    if (paired)
        std::cout << "pairing: open the panel once on each device from a link below, or scan its "
                     "code; the token in it is new at each start\n";
    for (const std::string& url : server.urls()) {
        std::cout << "serving " << url << "\n";
        if (paired) std::cout << terminal_qr_code(url, isatty(STDOUT_FILENO));
    }
    std::cout << std::flush;
}

}  // namespace

// SIGINT and SIGTERM are blocked in every thread (the server's threads
// inherit the mask) and taken by one that stops the panel and the server,
// so no handler runs in the middle of anything. A shell starts a command
// it runs in the background with SIGINT ignored, and an ignored signal is
// dropped, not held for sigwait: both are set to their default first.

int serve_live_panel(const ServeRequest& request, const ServeExtension& extend) {
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    // A frame's buffers (its picture, its PNG files and what encoding them
    // takes) run to hundreds of kilobytes and megabytes and come and go 18
    // times a second on the update, worker and encoder threads. Left to
    // itself glibc raises its mmap threshold after the first such buffer is
    // freed and serves the next ones from a heap for each thread, which
    // keeps what it once held: the resident size grew by 200 MiB in seconds
    // under load. Buffers from 256 KiB up are mapped and unmapped on their
    // own instead, and the threads share a few heaps.
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
    mallopt(M_ARENA_MAX, 4);
    sigset_t stopping;
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGINT);
    sigaddset(&stopping, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);

    LivePanel panel(request.options, std::cerr);
    ServerLimits limits;
    limits.connections = open_connections_allowed(limits.connections);
    limits.connections_per_peer = std::min(limits.connections_per_peer, limits.connections);
    LiveServer server(panel, limits);
    if (extend) extend(panel, server);
    server.bind(request.port, request.listen.address.to_string());
    panel.start();
    // A stop that comes before the server listens holds: listen() then
    // returns at once.
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopping, &signal);
        panel.stop();
        server.stop();
    });
    if (const std::optional<FlightGearPorts>& fg = request.options.flightgear)
        std::cout << "flightgear: its stream received on 127.0.0.1:" << fg->stream
                  << ", the panel's changes sent to 127.0.0.1:" << fg->commands << std::endl;
    print_urls(server);
    server.listen();
    // Listening ended by itself (it could not serve): the stopper is woken.
    if (!panel.stopping()) pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    panel.stop();
    return status_done;
}

namespace {

// The words after `serve`; the module from --module before it, if any.
int run_serve_command(int argc, char** argv, const std::optional<std::string>& module) {
    auto print_or_serve = [](const ServeRequest& request) {
        try {
            if (!request.print_fgfs_args) return serve_live_panel(request);
            std::cout << fgfs_arguments_line(request.fg_root, *request.options.flightgear) << "\n";
            return status_done;
        } catch (const FlightGearError& error) {
            std::cerr << "gaugehost: serve: " << error.what() << "\n";
            return status_bad;
        }
    };
    return run_subcommand("serve", [&] { return read_serve_request("serve", argc, argv, module); },
                          print_or_serve, status_bad);
}

}  // namespace

Subcommand serve_subcommand() {
    return {.name = "serve", .usage = serve_usage, .help = serve_help, .run = run_serve_command};
}
