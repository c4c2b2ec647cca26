// gaugehost: loads the gauge module as the simulator does and runs a script
// of actions and queries against it, or draws one gauge's picture.
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "host/host_error.h"
#include "host/loader.h"
#include "host/panel_host.h"
#include "host/platform.h"
#include "host/render.h"
#include "host/script.h"
#include "simulator/simulate_command.h"
#ifndef _WIN32
#include "panel/panel_command.h"
#include "simulator/flightgear_command.h"
#include "serve/serve_command.h"
#endif

// Returned when a well-formed command line fails while it is carried out, such as a script that
// cannot be opened or a HostError from the module or a render.
static constexpr int status_failure = 1;
static constexpr int status_usage = 2;

// Shared by the full help and by usage errors, so a new option has to be added to this text just
// once.
static constexpr const char* usage_line =
    "usage: gaugehost [--module PATH] [--real-time] SCRIPT\n"
    "       gaugehost [--module PATH] --render GAUGE OUT.png [--with PARAMS]\n"
    "                 [--set TOKEN=NUMBER]... [--setu TOKEN=NUMBER]... [--fail KEY]...\n"
    "                 [--updates N]\n"
    "       gaugehost [--module PATH] panel PANEL.cfg [--window N|IDENT] [--scenario SCRIPT]\n"
    "                 [--night] [--overlay LIST] [--strict] -o OUT.png\n"
    "       gaugehost [--module PATH] panel PANEL.cfg --list [--strict]\n"
    "       gaugehost [--module PATH] panel PANEL.cfg --check [--strict]\n"
    "       gaugehost [--module PATH] flightgear SCRIPT [--fg-out PORT] [--fg-in PORT]\n"
    "       gaugehost flightgear --print-fgfs-args [--fg-out PORT] [--fg-in PORT] [--fg-root DIR]\n"
    "       gaugehost [--module PATH] serve PANEL.cfg [--port N] [--scenario SCRIPT]\n"
    "                 [--presets DIR] [--flightgear [--fg-out PORT] [--fg-in PORT]]\n"
    "       gaugehost serve --flightgear --print-fgfs-args [--fg-out PORT] [--fg-in PORT]\n"
    "                 [--fg-root DIR]\n";

// The script commands are listed by script_commands_help, with simulate passed in as an extra
// command. Its run member stays empty because the help is printed before any host or simulator
// model exists that it could act on.
static void print_help(std::ostream& out) {
    out << usage_line <<
           "Runs SCRIPT ('-' for standard input) against the gauge module: by default\n"
           "the one built with this host. One command a line, '#' starts a comment.\n"
           "--real-time makes every 'wait' also let that much real time pass, so that\n"
           "the sounds the module starts play out on a real audio device (Windows).\n"
           "Element numbers E count the chain from 1, the root. Commands:\n"
        << script_commands_help({{.name = "simulate", .usage = simulate_usage, .run = {}}})
        << "'simulate on' switches on the model of the simulator's side: the key\n"
           "events the module sends change the simulator's tokens and the window\n"
           "toggles open and close panel windows (docs/simulator.md lists what each\n"
           "event does); 'simulate off' leaves them written only, as at the start;\n"
           "'simulate windows' answers the panel windows open, by id ('none').\n"
           "On the native build the module's audio reaches a recorder that plays\n"
           "nothing and prints 'sound ID' for every sound it starts; 'fault' makes\n"
           "its steps fail (faults outlive 'reload'), 'exe' names the program the\n"
           "module sees, 'windowclass' answers the window class it looked up. The\n"
           "Windows build plays through the real system: it accepts 'fault' and 'exe'\n"
           "and ignores them, and answers 'windowclass' with none.\n"
           "\n"
           "--render (native build) draws catalogue gauge GAUGE into the PNG file OUT.png\n"
           "as it stands after N updates (default 1; 0 draws nothing), with the gauge\n"
           "parameter string PARAMS, the tokens set as doubles (--set) or unsigned\n"
           "integers (--setu, decimal or 0x hex) and the failure keys failed (--fail)\n"
           "before it is installed. What the module sends on the way is printed as a\n"
           "script would print it. 'render NAME FILE.png' does the same in a script.\n"
           "\n"
           "panel (native build) draws a window of the simulator's panel configuration\n"
           "PANEL.cfg into OUT.png: by default its first [WindowNN]; --window takes a\n"
           "window's number NN, its ident= or its section name ([VCockpitNN] too). One\n"
           "pixel per size_mm unit, its background bitmap (file_1024= or file=, a BMP\n"
           "beside PANEL.cfg) or background_color=, and each of this module's gauges in\n"
           "its rectangle, installed with its parameter string (instances named after\n"
           "their gauges; a second one NAME#2, ...). Then SCRIPT runs (set the flight\n"
           "state, update, click), else one update. A gauge line that names another\n"
           "module or an unknown gauge is outlined in magenta and named on standard\n"
           "error; the picture is still written. --night darkens every element to the\n"
           "[Color] Night= colour (default 64,64,64) but the bright ones (draw flag\n"
           "0x4), and draws the luminous ones (0x4000) in Luminous= (default white)\n"
           "while the panel lights (token 10) are on. --overlay takes a comma list of\n"
           "areas (mouse areas: regions framed white, click areas framed green for\n"
           "left, orange right, blue repeat, yellow drag, the one a click reaches on\n"
           "top), names (instance names) and tooltips (the tooltip texts).\n"
           "PANEL.cfg is read as the simulator reads it, and what it reads in its own\n"
           "way is named on standard error as 'gaugehost: FILE:LINE: what': a size\n"
           "given as a width alone (its height from the bitmap's shape), a number with\n"
           "a fraction (its whole part), a key given twice (the first counts), a\n"
           "parameter string holding '//' or ';' (it ends there), a window or gauge of\n"
           "size 0 (not drawn), a background bitmap not found (the window drawn in its\n"
           "background_color or grey). --strict makes each of these stop the command\n"
           "as an error does.\n"
           "SCRIPT runs with the simulator's model on and the windows that say\n"
           "visible= open ('simulate off' in SCRIPT switches it off).\n"
           "--list prints one line per window and per gauge line, fields blank-separated:\n"
           "  window|vcockpit SECTION ident=IDENT|- size=WxH|unused title=\"TITLE\"|-\n"
           "  gauge SECTION KEY GAUGE X,Y WxH params=\"PARAMS\"|none\n"
           "  unresolved SECTION KEY MODULE!GAUGE X,Y WxH|-: REASON\n"
           "  skipped SECTION KEY: not this module's\n"
           "(WxH as drawn, a missing height or width worked out; texts quoted as the\n"
           "script's text answers are). A line that cannot mean anything is an error:\n"
           "it stops the command with 'gaugehost: FILE:LINE: what is wrong', after\n"
           "every other problem of the file, and status 2. --check reads the whole\n"
           "panel, every window sized and every gauge line resolved, prints each\n"
           "problem and then their count, and exits 2 for an error, 1 for warnings\n"
           "alone, 0 for none.\n"
           "\n"
           "flightgear (native build) runs SCRIPT against the module while a running\n"
           "FlightGear flies it: its stream (UDP on 127.0.0.1, --fg-out, default 5500)\n"
           "feeds the tokens before every update and every line, the key events it\n"
           "takes go back to it as property changes (--fg-in, default 5501); 'wait S'\n"
           "lets S seconds of real time pass, and the query 'flightgear' answers\n"
           "whether the link is live and the packets taken and dropped.\n"
           "--print-fgfs-args prints the FlightGear options that start it with the\n"
           "link, its protocol files named from FlightGear's Protocol folder (--fg-root,\n"
           "default $FG_ROOT or /usr/share/games/flightgear).\n"
           "\n"
           "serve (native build) shows the panel configuration live in a browser: it\n"
           "prints 'serving http://127.0.0.1:PORT/' and serves, on 127.0.0.1 only, a page\n"
           "with every window (the popups open as their buttons open them), updated 18\n"
           "times a second, that passes clicks and shows tooltips, plays the module's\n"
           "sounds, logs its key events and window toggles, and sets the flight state.\n"
           "--port 0 (the default) picks a free port; SCRIPT runs once after loading;\n"
           "the scripts DIR/NAME.gsc are the page's presets. Ctrl-C stops it.\n"
           "--flightgear lets a running FlightGear fly the live panel through the link\n"
           "'flightgear' uses (--fg-out, --fg-in as there): the page shows whether the\n"
           "link is live and its packets taken and dropped, and its flight-state\n"
           "controls are disabled while FlightGear drives them. With --print-fgfs-args\n"
           "it prints the FlightGear options for those ports instead, as 'flightgear\n"
           "--print-fgfs-args' does.\n";
}

// Goes to standard error, so that output a caller collects from standard output stays free of it.
// The result is the exit status, which main returns directly.
static int usage_error(const std::string& what) {
    std::cerr << "gaugehost: " << what << "\n"
              << usage_line << "(gaugehost --help lists the script commands)\n";
    return status_usage;
}

// One step of a --render, as the script command it stands for, with the
// option it came from for errors.
struct RenderStep {
    // The option with its value as the user typed it, such as "--set 10=1", which run_step puts in
    // front of an error.
    std::string option;
    std::string command;
};

// Everything render needs, still as text. The values are pasted into script commands, so a gauge
// name, token or count is not checked while the command line is parsed but when its command runs.
struct RenderRequest {
    std::string gauge;
    std::string picture;
    std::optional<std::string> parameters;
    std::vector<RenderStep> settings;  // tokens and failures, in the order given
    // One update unless --updates says otherwise, since an instance that was never updated has
    // nothing drawn.
    std::string updates = "1";
};

// The result of parse_arguments. Once that has returned, script is set unless help or render is
// true, and script and render are never both set; main relies on this when it dereferences script.
struct Arguments {
    std::optional<std::string> module;
    std::optional<std::string> script;
    bool help = false;
    bool real_time = false;
    bool render = false;                       // --render given
    RenderRequest render_request;
    // Remembered so that check_render_request can name the offending option if --render never
    // turns up.
    std::optional<std::string> render_option;  // the first option that shapes it
};

// The word after argv[i], which it consumes: a value of `option`.
static std::string option_value(int argc, char** argv, int& i, const std::string& option,
                                const char* what) {
    // The next word is taken whatever it looks like, so "--with --night" yields the parameter
    // string "--night". On return i stands on the value, and the caller's loop then steps past it.
    if (i + 1 == argc) throw HostError(option + " needs " + what);
    return argv[++i];
}

// TOKEN=NUMBER as the script's "TOKEN NUMBER".
static std::string token_setting(const std::string& option, const std::string& value) {
    // Splits at the first equals sign: "10=1" becomes "10 1", while "=1" and "10=" are refused for
    // their empty side. Whether the two halves are a real token and number is left to the script
    // command.
    size_t equals = value.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == value.size())
        throw HostError(option + " takes TOKEN=NUMBER, not '" + value + "'");
    return value.substr(0, equals) + ' ' + value.substr(equals + 1);
}

// --render and the options that shape it; false for any other word.
static bool parse_render_option(int argc, char** argv, int& i, Arguments& arguments) {
    // Returning false leaves i untouched, so parse_arguments can try the same word as something
    // else. Returning true means that the word and its values are consumed.
    std::string word = argv[i];
    RenderRequest& request = arguments.render_request;
    if (word == "--render") {
        // Two values follow, and each call moves i on by one, so the gauge has to be read before
        // the picture. A second --render replaces both.
        request.gauge = option_value(argc, argv, i, word, "a gauge and a picture file");
        request.picture = option_value(argc, argv, i, word, "a picture file after the gauge");
        arguments.render = true;
        return true;
    }
    if (word == "--with") {
        request.parameters = option_value(argc, argv, i, word, "a parameter string");
    } else if (word == "--set" || word == "--setu") {
        std::string value = option_value(argc, argv, i, word, "TOKEN=NUMBER");
        // Dropping the two dashes turns the option into the script command of the same name:
        // "--setu 10=1" is stored as the option text "--setu 10=1" and the command "setu 10 1".
        request.settings.push_back(
            {word + ' ' + value, word.substr(2) + ' ' + token_setting(word, value)});
    } else if (word == "--fail") {
        std::string key = option_value(argc, argv, i, word, "a failure key");
        // Kept in the same list as the tokens, so that failures and tokens take effect in the
        // order they were typed.
        request.settings.push_back({word + ' ' + key, "fail " + key});
    } else if (word == "--updates") {
        request.updates = option_value(argc, argv, i, word, "a number of updates");
    } else {
        return false;
    }
    // Reached only by the options that shape a render, as --render itself has returned above and
    // other words leave through the else branch. Later ones do not overwrite the first.
    if (!arguments.render_option) arguments.render_option = word;
    return true;
}

static void check_render_request(const Arguments& arguments) {
    // Runs after the whole command line is read, so "--with X --render G OUT.png" is as good as
    // the other order.
    if (!arguments.render) {
        if (arguments.render_option)
            throw HostError(*arguments.render_option + " belongs to --render GAUGE OUT.png");
        return;
    }
    // A script placed before or after --render is caught alike, because both are known by now.
    if (arguments.script)
        throw HostError("--render takes no script, yet '" + *arguments.script + "' is given");
}

static Arguments parse_arguments(int argc, char** argv) {
    Arguments arguments;
    // Starts after the program name. Options that take values advance i themselves, so each pass
    // begins at a word not yet consumed.
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        if (word == "--help" || word == "-h") {
            arguments.help = true;
        } else if (word == "--real-time") {
            arguments.real_time = true;
        } else if (word == "--module") {
            if (i + 1 == argc) throw HostError("--module needs a path");
            // When given more than once, the last path counts.
            arguments.module = argv[++i];
        } else if (parse_render_option(argc, argv, i, arguments)) {
        } else if (word.size() > 1 && word[0] == '-' && word != "-") {
            // A lone "-" does not end up here: it stands for standard input and is stored as the
            // script below.
            throw HostError("unknown option '" + word + "'");
        } else if (arguments.script) {
            throw HostError("more than one script: '" + *arguments.script + "' and '" + word + "'");
        } else {
            arguments.script = word;
        }
    }
    check_render_request(arguments);
    // --help excuses a missing script, but not the errors raised above: "--help --with X" is still
    // a usage error.
    if (!arguments.help && !arguments.script && !arguments.render)
        throw HostError("no script given");
    return arguments;
}

// Runs one script from start to end and returns the status that run_script gives. The script is
// opened before the module is loaded, so a mistyped script name is reported without starting the
// module.
static int run(const std::string& module_path, const std::string& script_path, bool real_time) {
    std::ifstream file;
    bool from_stdin = script_path == "-";
    if (!from_stdin) {
        // Binary mode hands the script's bytes over unchanged, line endings included, on every
        // platform.
        file.open(script_path, std::ios::binary);
        if (!file) {
            std::cerr << "gaugehost: cannot open script '" << script_path << "'\n";
            return status_failure;
        }
    }
    // Optional, so that reload can destroy the library and build another in the same place. It is
    // declared before the host and the model, which are therefore destroyed first, while the
    // module is still loaded.
    std::optional<ModuleLibrary> library;
    library.emplace(module_path);
    PanelHost host(std::cout);
    host.set_real_time(real_time);
    host.attach(library->binding());
    // Holds on to the host and feeds the extra simulate command passed to run_script below.
    SimulatorModel simulator(host);
    // Unloads explicitly before reset, since unload can report a library that stays mapped and the
    // destructor cannot. The old binding points into the unloaded library, so the caller has to go
    // on with the one returned here.
    auto reload = [&] {
        library->unload();
        library.reset();
        library.emplace(module_path);
        return library->binding();
    };
    // Standard input has no file name, so "stdin" takes its place as the script's name.
    return run_script(host, from_stdin ? std::cin : file, from_stdin ? "stdin" : script_path,
                      std::cout, std::cerr, reload, {simulate_command(simulator)});
}

#ifdef _WIN32
static int render(const std::string&, const RenderRequest&) {
    throw HostError("--render: the Windows host draws no pictures; the native gaugehost does");
}
#else
// Runs a command built from an option. The user never typed that command, so an error is raised
// again with the option in front, as in "--fail 7: ..." for the command "fail 7".
static void run_step(PanelHost& host, const RenderStep& step) {
    try {
        run_command(host, step.command, std::cout);
    } catch (const HostError& error) {
        throw HostError(step.option + ": " + error.what());
    }
}

// The gauge is installed under its own name, once its tokens and failures
// are in place.
static int render(const std::string& module_path, const RenderRequest& request) {
    // Declared before the host, so the module is still loaded while the host is destroyed.
    ModuleLibrary library(module_path);
    PanelHost host(std::cout);
    host.attach(library.binding());
    // Applied before the install, so the gauge already finds these tokens and failures when it
    // starts.
    for (const RenderStep& step : request.settings) run_step(host, step);
    std::string install = "install " + request.gauge;
    // The parameter string is appended last and unquoted, as everything after "with".
    if (request.parameters) install += " with " + *request.parameters;
    run_step(host, {"--render " + request.gauge, install});
    // Passed on even when the count is "0", so a bad number is reported under the name --updates.
    run_step(host, {"--updates " + request.updates, "update " + request.updates});
    // The install command gave no separate instance name, so the instance is looked up by the
    // gauge's own. The picture shows its state after the last update.
    write_png(render_instance(*host.find(request.gauge), host.resources()), request.picture);
    return 0;
}
#endif

#ifdef _WIN32
// Keeps the signature of the native function, so the table in main is the same on both platforms.
// The arguments are not looked at: even a correct command line ends with the usage status.
static int flightgear(int, char**, const std::optional<std::string>&) {
    std::cerr << "gaugehost: flightgear: the Windows host has no FlightGear link; the native gaugehost has\n";
    return status_usage;
}
#else
// Receives only the words after "flightgear"; unlike in main, argv[0] is the first argument and
// not the program name. The same holds for panel and serve below.
static int flightgear(int argc, char** argv, const std::optional<std::string>& module) {
    return run_flightgear_command(argc, argv, module);
}
#endif

#ifdef _WIN32
static int panel(int, char**, const std::optional<std::string>&) {
    std::cerr << "gaugehost: panel: the Windows host draws no panels; the native gaugehost does\n";
    return status_usage;
}
static int serve(int, char**, const std::optional<std::string>&) {
    std::cerr << "gaugehost: serve: the Windows host serves no live panel; the native gaugehost does\n";
    return status_usage;
}
#else
// An empty module means that no --module was given before the command word.
static int panel(int argc, char** argv, const std::optional<std::string>& module) {
    return run_panel_command(argc, argv, module);
}
static int serve(int argc, char** argv, const std::optional<std::string>& module) {
    return run_serve_command(argc, argv, module);
}
#endif

// `gaugehost [--module PATH] WORD ...`: the position of the command word,
// or 0.
static int command_at(int argc, char** argv, const char* word) {
    // The word counts only in first place or right after "--module PATH": it is found at 1 in
    // "gaugehost panel P" and at 3 in "gaugehost --module M panel P". After another option such as
    // --real-time it is an ordinary word. Zero can mean "not found" because argv[0] is the
    // program.
    int at = argc > 2 && std::string(argv[1]) == "--module" ? 3 : 1;
    return at < argc && std::string(argv[at]) == word ? at : 0;
}

int main(int argc, char** argv) {
    // Comes before anything is written to standard output, so that all output, the subcommands'
    // included, is written in the same mode.
    platform::use_binary_stdout();
    using Command = int (*)(int, char**, const std::optional<std::string>&);
    // Command words are tried before ordinary parsing, because they have options of their own that
    // parse_arguments would reject. A script file that is named just "panel" therefore has to be
    // given as "./panel".
    for (auto [word, command] : {std::pair<const char*, Command>{"panel", panel},
                                 std::pair<const char*, Command>{"serve", serve},
                                 std::pair<const char*, Command>{"flightgear", flightgear}}) {
        int at = command_at(argc, argv, word);
        if (!at) continue;
        std::optional<std::string> module;
        // Position 3 is possible only behind "--module PATH", so the path is argv[2].
        if (at == 3) module = argv[2];
        // Skips everything up to and including the command word: for "gaugehost --module M panel P
        // --list", argc is 6 and at is 3, so the command gets the 2 words "P" and "--list".
        return command(argc - at - 1, argv + at + 1, module);
    }
    Arguments arguments;
    try {
        // Parsed in a try block of its own, so that a mistake on the command line prints the usage
        // and gives status 2, while later errors give status 1 without the usage.
        arguments = parse_arguments(argc, argv);
    } catch (const HostError& error) {
        return usage_error(error.what());
    }
    // Answered before any module is loaded, so the help works even where the module is absent.
    if (arguments.help) {
        print_help(std::cout);
        return 0;
    }
    try {
        std::string module = arguments.module.value_or(default_module_path());
        if (arguments.render) return render(module, arguments.render_request);
        // The script is certain to be set here: parse_arguments refuses a command line with
        // neither script, --render nor --help, and the other two have been dealt with.
        return run(module, *arguments.script, arguments.real_time);
    } catch (const HostError& error) {
        // Flushed first, so that where both streams go to one place the error appears after the
        // output that led up to it.
        std::cout << std::flush;
        std::cerr << "gaugehost: " << error.what() << "\n";
        return status_failure;
    }
}
