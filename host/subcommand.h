// How gaugehost's subcommands (panel, serve, flightgear) end on a HostError:
// one raised while their words are read is a usage error, status 2 with a
// pointer to --help; one raised while they run stops them with `failure`.
// Either is printed as "gaugehost: WHAT" on standard error, after whatever
// standard output holds.
#pragma once

#include <iostream>
#include <optional>

#include "host/host_error.h"

template <class Parse, class Run>
int run_subcommand(Parse parse, Run run, int failure) {
    constexpr int status_usage = 2;
    std::optional<decltype(parse())> request;
    try {
        request = parse();
    } catch (const HostError& error) {
        std::cerr << "gaugehost: " << error.what() << "\n(gaugehost --help says how)\n";
        return status_usage;
    }
    try {
        return run(*request);
    } catch (const HostError& error) {
        std::cout << std::flush;
        std::cerr << "gaugehost: " << error.what() << "\n";
        return failure;
    }
}
