// gaugehost's subcommands (panel, serve, flightgear): each ring hands in its
// row, its name, usage and help and the function that runs it; gaugehost's
// table of them stands above every ring, in gaugehost/.
//
// How a subcommand ends: its reader raises HelpAsked at --help or -h, and
// its usage and help go to standard output with status 0; a HostError
// raised while its words are read is a usage error, status 2 with a pointer
// to its --help; one raised while it runs stops it with `failure`. Either
// is printed as "gaugehost: WHAT" on standard error, after whatever standard
// output holds.
#pragma once

#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "host/exit_status.h"
#include "host/host_error.h"

// The words after the subcommand's name; the module from --module before
// it, if any. Returns the exit status.
using SubcommandRun = int (*)(int argc, char** argv, const std::optional<std::string>& module);

struct Subcommand {
    const char* name;
    // One form a line, each "gaugehost ..."; a line indented by blanks goes
    // on with the form above it.
    const char* usage;
    const char* help;   // what it does and what its words mean
    SubcommandRun run;
};

// Raised by a subcommand's reader when its words ask for its help.
struct HelpAsked {};

inline bool asks_for_help(std::string_view word) { return word == "--help" || word == "-h"; }

// Usage lines as they are printed: "usage: " before the first, the others
// lined up under it.
std::string usage_text(std::string_view usage);

// The subcommand run on its words; at HelpAsked its usage and help are
// printed on `out` and the status is 0.
int run_subcommand_row(const Subcommand& subcommand, int argc, char** argv,
                       const std::optional<std::string>& module, std::ostream& out);

template <class Parse, class Run>
int run_subcommand(std::string_view name, Parse parse, Run run, int failure) {
    std::optional<decltype(parse())> request;
    try {
        request = parse();
    } catch (const HostError& error) {
        std::cerr << "gaugehost: " << error.what() << "\n(gaugehost " << name
                  << " --help says how)\n";
        return status_bad;
    }
    try {
        return run(*request);
    } catch (const HostError& error) {
        std::cout << std::flush;
        std::cerr << "gaugehost: " << error.what() << "\n";
        return failure;
    }
}
