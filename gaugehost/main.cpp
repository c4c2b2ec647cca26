// gaugehost: loads the gauge module as the simulator does and runs a script
// of actions and queries against it, or draws one gauge's picture; its
// subcommands, one row each in the table below, are run by the rings that
// hand them in.
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "editor/edit_command.h"
#include "host/command_line.h"
#include "host/exit_status.h"
#include "host/host_error.h"
#include "host/loader.h"
#include "host/panel_host.h"
#include "host/platform.h"
#include "host/render.h"
#include "host/script.h"
#include "host/subcommand.h"
#include "panel/panel_command.h"
#include "serve/serve_command.h"
#include "simulator/flightgear_subcommand.h"
#include "simulator/simulate_command.h"

static constexpr const char* script_usage =
    "gaugehost [--module PATH] [--real-time] SCRIPT\n"
    "gaugehost [--module PATH] --render GAUGE OUT.png [--with PARAMS]\n"
    "          [--set TOKEN=NUMBER]... [--setu TOKEN=NUMBER]... [--fail KEY]...\n"
    "          [--updates N] [--transcript]\n";

// Ends on "Commands:" because print_help streams the list from script_commands_help straight after
// it; text put between the two would break the sentence.
static constexpr const char* script_help =
    "Runs SCRIPT ('-' for standard input) against the gauge module: by default\n"
    "the one built with this host. One command a line, '#' starts a comment.\n"
    "--real-time makes every 'wait' also let that much real time pass, so that\n"
    "the sounds the module starts play out on a real audio device (Windows).\n"
    "Element numbers E count the chain from 1, the root. Commands:\n";

static constexpr const char* simulator_help =
    "'simulate on' switches on the model of the simulator's side: the key\n"
    "events the module sends change the simulator's tokens and the window\n"
    "toggles open and close panel windows (docs/simulator.md lists what each\n"
    "event does); 'simulate off' leaves them written only, as at the start;\n"
    "'simulate windows' answers the panel windows open, by id ('none').\n"
    "On the native build the module's audio reaches a recorder that plays\n"
    "nothing and prints 'sound ID' for every sound it starts; 'fault' makes\n"
    "its steps fail (faults outlive 'reload'), 'exe' names the program the\n"
    "module sees, 'windowclass' answers the window class it looked up. The\n"
    "Windows build plays through the real system: it accepts 'fault' and 'exe'\n"
    "and ignores them, and answers 'windowclass' with none.\n";

static constexpr const char* render_help =
    "--render (native build) draws catalogue gauge GAUGE into the PNG file OUT.png\n"
    "as it stands after N updates (default 1; 0 draws nothing), with the gauge\n"
    "parameter string PARAMS, the tokens set as doubles (--set) or unsigned\n"
    "integers (--setu, decimal or 0x hex) and the failure keys failed (--fail)\n"
    "before it is installed. Nothing goes to standard output unless --transcript\n"
    "asks for what the module sends on the way, printed as a script would print\n"
    "it. 'render NAME FILE.png' does the same in a script.\n";

static constexpr const char* help_and_version =
    "'gaugehost SUBCOMMAND --help' shows one subcommand's usage and help alone;\n"
    "'gaugehost --version' prints the module's version.\n";

// Each ring's row, in the order --help shows them; on Windows the native
// rings' rows are stand-ins (native_only_win32.cpp).
static const Subcommand subcommands[] = {
    panel_subcommand(),
    flightgear_subcommand(),
    serve_subcommand(),
    edit_subcommand(),
};

// Joins the script usage, each subcommand's own usage and the two closing lines in table order,
// then passes the whole through usage_text. Both --help and the usage error print this one result,
// so a new row in the table reaches both.
static std::string all_usages() {
    std::string usages = script_usage;
    for (const Subcommand& subcommand : subcommands) usages += subcommand.usage;
    usages += "gaugehost [SUBCOMMAND] --help\n"
             "gaugehost --version\n";
    return usage_text(usages);
}

// The simulate row is built here with an empty run because only its usage text is printed; the
// working command is made in run, where there is a host for it to act on.
static void print_help(std::ostream& out) {
    out << all_usages() << script_help
        << script_commands_help({{.name = "simulate", .usage = simulate_usage, .run = {}}})
        << simulator_help << "\n"
        << render_help;
    for (const Subcommand& subcommand : subcommands) out << "\n" << subcommand.help;
    out << "\n" << help_and_version;
}

// For command lines that could not be understood: the message and usages go to standard error, and
// main returns status_bad. Failures after parsing give status_failure instead, so a caller can
// tell the two apart.
static int usage_error(const std::string& what) {
    std::cerr << "gaugehost: " << what << "\n"
              << all_usages() << "(gaugehost --help lists the script commands)\n";
    return status_bad;
}

// One step of a --render, as the script command it stands for, with the
// option it came from for errors.
struct RenderStep {
    // For "--set 557=3600" the option is that same text and the command is "set 557 3600".
    std::string option;
    std::string command;
};

struct RenderRequest {
    std::string gauge;
    std::string picture;
    // Unset and empty differ: unset leaves " with " out of the install command, while an empty
    // string still adds it.
    std::optional<std::string> parameters;
    std::vector<RenderStep> settings;  // tokens and failures, in the order given
    // Kept as text and not checked while parsing; it is pasted into the "update N" command, so a
    // bad number only comes to light when that step runs.
    std::string updates = "1";
    bool transcript = false;  // what the module sends, on standard output
};

struct Arguments {
    std::optional<std::string> module;
    std::optional<std::string> script;
    bool help = false;
    bool version = false;
    bool real_time = false;
    bool render = false;                       // --render given
    RenderRequest render_request;
    // Lets check_render_request name an option that was given without --render. Options may come
    // before --render, so this can't be judged until all words are read.
    std::optional<std::string> render_option;  // the first option that shapes it
};

// TOKEN=NUMBER as the script's "TOKEN NUMBER".
static std::string token_setting(const std::string& option, const std::string& value) {
    // Splits at the first '=', so "557=3600" becomes "557 3600" and a later '=' stays in the
    // number part. An empty token or number is refused here; whether either makes sense is left to
    // the script command.
    size_t equals = value.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == value.size())
        throw HostError(option + " takes TOKEN=NUMBER, not '" + value + "'");
    return value.substr(0, equals) + ' ' + value.substr(equals + 1);
}

// --render and the options that shape it; false for any other word.
static bool parse_render_option(int argc, char** argv, int& i, Arguments& arguments) {
    // The index is shared with the loop in parse_arguments, so the values consumed here are not
    // read again there as options or scripts.
    std::string word = argv[i];
    RenderRequest& request = arguments.render_request;
    if (word == "--render") {
        // Catches a gauge with no picture after it: with argc 3 and --render at 1, the gauge is at
        // 2 and nothing is at 3. Without this test the read of argv[++i] below would go past the
        // last word.
        if (i + 2 == argc) throw HostError(word + " needs a picture file after the gauge");
        request.gauge = option_value(argc, argv, i, "a gauge and a picture file");
        request.picture = argv[++i];
        arguments.render = true;
        return true;
    }
    if (word == "--with") {
        request.parameters = option_value(argc, argv, i, "a parameter string");
    } else if (word == "--set" || word == "--setu") {
        std::string value = option_value(argc, argv, i, "TOKEN=NUMBER");
        // Dropping the two dashes gives the script command's name, so "--setu 60=0x1" is stored as
        // "setu 60 0x1".
        request.settings.push_back(
            {word + ' ' + value, word.substr(2) + ' ' + token_setting(word, value)});
    } else if (word == "--fail") {
        std::string key = option_value(argc, argv, i, "a failure key");
        request.settings.push_back({word + ' ' + key, "fail " + key});
    } else if (word == "--updates") {
        request.updates = option_value(argc, argv, i, "a number of updates");
    } else if (word == "--transcript") {
        request.transcript = true;
    } else {
        return false;
    }
    // Only the first such option is kept. --render has returned above and is not recorded, since
    // it needs no other option to go with it.
    if (!arguments.render_option) arguments.render_option = word;
    return true;
}

// Needs the finished Arguments, as it compares options that may come in either order. It throws
// for a shaping option without --render, and for --render together with a script.
static void check_render_request(const Arguments& arguments) {
    if (!arguments.render) {
        if (arguments.render_option)
            throw HostError(*arguments.render_option + " belongs to --render GAUGE OUT.png");
        return;
    }
    if (arguments.script)
        throw HostError("--render takes no script, yet '" + *arguments.script + "' is given");
}

static Arguments parse_arguments(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        if (asks_for_help(word)) {
            arguments.help = true;
        } else if (word == "--version") {
            arguments.version = true;
        } else if (word == "--real-time") {
            arguments.real_time = true;
        } else if (word == "--module") {
            arguments.module = option_value(argc, argv, i, "a path");
        } else if (parse_render_option(argc, argv, i, arguments)) {
        } else if (word.size() > 1 && word[0] == '-' && word != "-") {
            // A lone '-' is not caught as an option: it falls through to become the script, which
            // run takes as standard input.
            throw HostError("unknown option '" + word + "'");
        } else if (arguments.script) {
            throw HostError("more than one script: '" + *arguments.script + "' and '" + word + "'");
        } else {
            arguments.script = word;
        }
    }
    // Comes before the test for help and version, so a misplaced render option is an error even
    // beside --help.
    check_render_request(arguments);
    // This is what allows main to dereference the script without a test once help, version and
    // render have been dealt with.
    if (!arguments.help && !arguments.version && !arguments.script && !arguments.render)
        throw HostError("no script given");
    return arguments;
}

// The script is opened before the module is loaded, so an unreadable path is reported without
// running any module code. Binary mode keeps the line ends as they are in the file.
static int run(const std::string& module_path, const std::string& script_path, bool real_time) {
    std::ifstream file;
    bool from_stdin = script_path == "-";
    if (!from_stdin) {
        file.open(script_path, std::ios::binary);
        if (!file) {
            std::cerr << "gaugehost: cannot open script '" << script_path << "'\n";
            return status_failure;
        }
    }
    // Declared before the host and the simulator model, and so destroyed after them: the module
    // stays loaded while they are torn down. Keep this order.
    std::optional<ModuleLibrary> library;
    library.emplace(module_path);
    PanelHost host(std::cout);
    host.set_real_time(real_time);
    host.attach(library->binding());
    SimulatorModel simulator(host);
    return run_script(host, from_stdin ? std::cin : file, from_stdin ? "stdin" : script_path,
                      std::cout, std::cerr, library_reloader(library),
                      {simulate_command(simulator)});
}

#ifdef _WIN32
// Same signature as the native version, so main needs no platform test; the error reaches main's
// handler and ends in status_failure.
static int render(const std::string&, const RenderRequest&) {
    throw HostError("--render: the Windows host draws no pictures; the native gaugehost does");
}
#else
// Puts the option in front of the script command's error, since the user typed "--set 557=x" and
// never saw the command made from it. Only HostError is rewritten; other exceptions pass
// unchanged.
static void run_step(PanelHost& host, const RenderStep& step, std::ostream& transcript) {
    try {
        run_command(host, step.command, transcript);
    } catch (const HostError& error) {
        throw HostError(step.option + ": " + error.what());
    }
}

// The gauge is installed under its own name, once its tokens and failures
// are in place.
static int render(const std::string& module_path, const RenderRequest& request) {
    ModuleLibrary library(module_path);
    // A stream without a buffer is in a failed state from the start, so whatever is written to it
    // is dropped. It is declared before the host, which is given a reference to it, and so
    // outlives it.
    std::ostream discard(nullptr);
    std::ostream& transcript = request.transcript ? std::cout : discard;
    PanelHost host(transcript);
    host.attach(library.binding());
    for (const RenderStep& step : request.settings) run_step(host, step, transcript);
    std::string install = "install " + request.gauge;
    if (request.parameters) install += " with " + *request.parameters;
    // Install and update run as steps too, so their errors carry the option behind them. The order
    // matters: settings, then install, then updates, and only then the picture.
    run_step(host, {"--render " + request.gauge, install}, transcript);
    run_step(host, {"--updates " + request.updates, "update " + request.updates}, transcript);
    // Finds the instance by the gauge name, which is the name the install step used. The file is
    // written last, so a step that throws leaves no picture from this run.
    write_png(render_instance(*host.find(request.gauge), host.resources()), request.picture);
    return status_done;
}
#endif

// `gaugehost [--module PATH] WORD ...`: the position of the command word,
// or 0.
static int command_at(int argc, char** argv, const char* word) {
    // With --module and its path in front, the command word is argv[3], otherwise argv[1]; the
    // bounds test covers "gaugehost --module PATH" with nothing after it. 0 can mean "not found"
    // because argv[0] is the program. Other options in front hide the word: after "--real-time", a
    // subcommand's name is read as a script.
    int at = argc > 2 && std::string(argv[1]) == "--module" ? 3 : 1;
    return at < argc && std::string(argv[at]) == word ? at : 0;
}

int main(int argc, char** argv) {
    platform::use_binary_stdout();
    // Subcommands are tried before the ordinary parsing, so a script whose name equals a
    // subcommand's has to be given with a path.
    for (const Subcommand& subcommand : subcommands) {
        int at = command_at(argc, argv, subcommand.name);
        if (!at) continue;
        std::optional<std::string> module;
        if (at == 3) module = argv[2];
        // Hands on only the words after the command: for "gaugehost --module M serve A B", argc is
        // 6 and at is 3, which leaves 2 words starting at argv[4].
        return run_subcommand_row(subcommand, argc - at - 1, argv + at + 1, module, std::cout);
    }
    Arguments arguments;
    try {
        arguments = parse_arguments(argc, argv);
    } catch (const HostError& error) {
        return usage_error(error.what());
    }
    // Help is tested first, so it wins when --version is given as well; either one wins over a
    // script or a render request.
    if (arguments.help) {
        print_help(std::cout);
        return status_done;
    }
    if (arguments.version) {
        std::cout << "gaugehost " << TARVANE_VERSION << "\n";
        return status_done;
    }
    try {
        std::string module = arguments.module.value_or(default_module_path());
        if (arguments.render) return render(module, arguments.render_request);
        return run(module, *arguments.script, arguments.real_time);
    } catch (const HostError& error) {
        // Pushes out what was already printed before the error is written, so the two appear in
        // order when both streams go to the same place.
        std::cout << std::flush;
        std::cerr << "gaugehost: " << error.what() << "\n";
        return status_failure;
    }
}
