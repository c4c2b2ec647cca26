/*
 * Lays out usage lines and runs a subcommand's row, turning HelpAsked into its usage and help on
 * `out`; other exceptions pass through.
 */
#include "host/subcommand.h"

#include <algorithm>

#include "host/exit_status.h"

std::string usage_text(std::string_view usage) {
    std::string text;
    for (size_t at = 0; at < usage.size();) {
        // Without a further '\n' find gives npos; min cuts it to the size, so the loop ends after
        // this line.
        size_t end = std::min(usage.find('\n', at), usage.size());
        text += at == 0 ? "usage: " : "       ";
        text += usage.substr(at, end - at);
        text += '\n';
        at = end + 1;
    }
    return text;
}

int run_subcommand_row(const Subcommand& subcommand, int argc, char** argv,
                       const std::optional<std::string>& module, std::ostream& out) {
    try {
        return subcommand.run(argc, argv, module);
    } catch (const HelpAsked&) {
        out << usage_text(subcommand.usage) << subcommand.help;
        return status_done;
    }
}
