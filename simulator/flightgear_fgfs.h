// The options that start FlightGear with the panel's link: its generic
// protocol streaming out to the panel and reading the panel's property
// changes, both over UDP on 127.0.0.1. FlightGear looks for a protocol file
// by name in its own Protocol folder ($FG_ROOT/Protocol), adding ".xml"; a
// name that is a relative path from there works as well, so the panel's
// files are named by their path relative to that folder and nothing needs
// to be copied into FlightGear's data.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct FgfsLinkOptions {
    std::filesystem::path fg_root;        // FlightGear's data folder
    std::filesystem::path protocol_dir;   // the folder of tarvane_out.xml and tarvane_in.xml
    uint16_t stream_port = 5500;
    uint16_t command_port = 5501;
    int rate_hz = 20;                     // packets a second each way
};

// $FG_ROOT, else the folder of Debian's flightgear-data packages.
std::filesystem::path default_fg_root();

// The two --generic options. Raises FlightGearError for a protocol folder
// whose path FlightGear would split (a comma separates its option's fields)
// or whose files are missing.
std::vector<std::string> fgfs_link_arguments(const FgfsLinkOptions& options);

// The words as one line for a POSIX shell, each quoted where it needs it.
std::string shell_line(const std::vector<std::string>& words);
