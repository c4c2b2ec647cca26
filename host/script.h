// The script language of the host: one action or query a line, run against a
// panel host. Queries answer on the output stream, in order with the events
// the host writes there.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "host/panel_host.h"

// Unloads the module and loads it again; raises HostError if it cannot.
using ModuleReloader = std::function<ModuleBinding()>;

// A command that whoever runs a script adds to the language (an outer ring,
// such as the simulator's model): it gets the line's words, its own name
// first, and raises HostError for a bad line. An answer it returns is
// printed as the queries' are: "WORDS -> ANSWER".
struct ScriptCommand {
    std::string name;
    std::string usage;        // one line, for --help
    std::function<std::optional<std::string>(const std::vector<std::string_view>& words)> run;
};
using ScriptCommands = std::vector<ScriptCommand>;

// What whoever runs a script does around its lines, each hook optional (the
// FlightGear link polls before every line and every update, sends what a
// line made up after it, and flies through a wait in real time).
struct ScriptHooks {
    std::function<void()> before_line;    // every line, blank and comment ones too
    std::function<void()> after_line;     // after a line that ran without error
    std::function<void()> before_update;  // before each update of `update [N]`
    // As `wait SECONDS` begins, before the host's time moves on.
    std::function<void(double seconds)> wait;
};

// Runs the script to its end (status 0) or to its first bad line: then
// "gaugehost: FILE:LINE: what is wrong" goes to `errors` and the status is 2.
// Without a reloader the `reload` command is an error. The extra commands
// come after the built-in ones, which they cannot replace.
int run_script(PanelHost& host, std::istream& script, const std::string& file_name,
               std::ostream& out, std::ostream& errors, const ModuleReloader& reload = {},
               const ScriptCommands& extra = {}, const ScriptHooks& hooks = {});

// Runs one command line, as a script would; raises HostError for a bad one.
// `reload` is not among the commands it runs.
void run_command(PanelHost& host, std::string_view command, std::ostream& out);

// The commands, one usage line each, for --help; the extra ones last.
std::string script_commands_help(const ScriptCommands& extra = {});

// Words as the commands read them; each raises HostError naming the word.
// An unsigned 32-bit number, decimal or 0x hex (`what` names it in the
// message), and a time: seconds, finite and not below 0.
uint32_t parse_unsigned(std::string_view word, const char* what);
double parse_seconds(std::string_view word);
