// Reading the words of a tool's command line.
#pragma once

#include <string>

// The word after the option argv[i], which it consumes; raises HostError
// "OPTION needs WHAT" when the option is the last word.
std::string option_value(int argc, char** argv, int& i, const char* what);
