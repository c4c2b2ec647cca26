// The manoeuvre picture sets: a flight-state script of the host's language
// whose `render NAME FILE.png` lines name the gauges it shows.
#pragma once

#include <string>
#include <vector>

struct ManoeuvreSet {
    std::string name;                 // the script's file name without .gsc
    std::string title;                // its first comment line, up to a colon
    std::vector<std::string> gauges;  // those it draws, in its order
};

// Runs the script as gaugehost would, against a freshly loaded module, but
// writes each picture its render lines ask for to
// PICTURES/SET/GAUGE.png instead of the file they name. Raises HostError
// "SCRIPT:LINE: what is wrong" for a line the host refuses.
ManoeuvreSet draw_manoeuvre(const std::string& module_path, const std::string& script_path,
                            const std::string& pictures_dir);
