// The error every part of the host raises for bad input: a script line, a
// module that does not load, a declaration the host cannot drive. The message
// says what is wrong; whoever reports it adds the file and line.
#pragma once

#include <stdexcept>
#include <string>

struct HostError : std::runtime_error {
    explicit HostError(const std::string& what) : std::runtime_error(what) {}
};
