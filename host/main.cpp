// gaugehost: loads the gauge module as the simulator does and runs a script
// of actions and queries against it.
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "host/host_error.h"
#include "host/loader.h"
#include "host/panel_host.h"
#include "host/platform.h"
#include "host/script.h"

static constexpr int status_failure = 1;
static constexpr int status_usage = 2;

static constexpr const char* usage_line = "usage: gaugehost [--module PATH] SCRIPT\n";

static void print_help(std::ostream& out) {
    out << usage_line <<
           "Runs SCRIPT ('-' for standard input) against the gauge module: by default\n"
           "the one built with this host. One command a line, '#' starts a comment.\n"
           "Element numbers E count the chain from 1, the root. Commands:\n"
        << script_commands_help();
}

static int usage_error(const std::string& what) {
    std::cerr << "gaugehost: " << what << "\n"
              << usage_line << "(gaugehost --help lists the script commands)\n";
    return status_usage;
}

struct Arguments {
    std::optional<std::string> module;
    std::optional<std::string> script;
    bool help = false;
};

static Arguments parse_arguments(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        if (word == "--help" || word == "-h") {
            arguments.help = true;
        } else if (word == "--module") {
            if (i + 1 == argc) throw HostError("--module needs a path");
            arguments.module = argv[++i];
        } else if (word.size() > 1 && word[0] == '-' && word != "-") {
            throw HostError("unknown option '" + word + "'");
        } else if (arguments.script) {
            throw HostError("more than one script: '" + *arguments.script + "' and '" + word + "'");
        } else {
            arguments.script = word;
        }
    }
    if (!arguments.help && !arguments.script) throw HostError("no script given");
    return arguments;
}

static int run(const std::string& module_path, const std::string& script_path) {
    std::ifstream file;
    bool from_stdin = script_path == "-";
    if (!from_stdin) {
        file.open(script_path, std::ios::binary);
        if (!file) {
            std::cerr << "gaugehost: cannot open script '" << script_path << "'\n";
            return status_failure;
        }
    }
    std::optional<ModuleLibrary> library;
    library.emplace(module_path);
    PanelHost host(std::cout);
    host.attach(library->binding());
    auto reload = [&] {
        library->unload();
        library.reset();
        library.emplace(module_path);
        return library->binding();
    };
    return run_script(host, from_stdin ? std::cin : file, from_stdin ? "stdin" : script_path,
                      std::cout, std::cerr, reload);
}

int main(int argc, char** argv) {
    platform::use_binary_stdout();
    Arguments arguments;
    try {
        arguments = parse_arguments(argc, argv);
    } catch (const HostError& error) {
        return usage_error(error.what());
    }
    if (arguments.help) {
        print_help(std::cout);
        return 0;
    }
    try {
        return run(arguments.module.value_or(default_module_path()), *arguments.script);
    } catch (const HostError& error) {
        std::cout << std::flush;
        std::cerr << "gaugehost: " << error.what() << "\n";
        return status_failure;
    }
}
