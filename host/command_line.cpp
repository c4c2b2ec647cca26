/*
 * Fetches the word after an option, moving the caller's index onto it.
 */
#include "host/command_line.h"

#include "host/host_error.h"

std::string option_value(int argc, char** argv, int& i, const char* what) {
    std::string option = argv[i];
    if (i + 1 == argc) throw HostError(option + " needs " + what);
    return argv[++i];
}
