// What a gauge of this module reads in a gauge parameter string, told as a
// panel designer checks it while typing: each instruction the gauge will
// carry out, when, and with what (the window it opens, the key event it
// sends and how often, the plate's text, font and colour, the engine a
// fire light watches), found by the module's own grammar; and warnings
// where the string will not do what it seems to mean (a letter of a remark
// read as an instruction, a window name after a blank read as 0, a picture
// number the button ignores, text that the simulator's reader of panel.cfg
// cuts at "//" or ";", a string given to a gauge that reads none).
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ParameterReading {
    std::vector<std::string> reads;     // in the order the gauge carries them out
    std::vector<std::string> warnings;
};

// `gauge` is a catalogue name ("Toggle_Radio", "Registration"), `text` the
// parameter string as the gauge line would give it, in code page 1252.
// Texts are English sentences in UTF-8.
ParameterReading read_parameters(std::string_view gauge, std::string_view text);

// Whether the gauge (a catalogue name) reads a parameter string at all.
bool reads_parameters(std::string_view gauge);
