// What the simulator does with each key event the module sends: one row per
// event, its behaviour one of a few reaction kinds applied to a token (or,
// where no gauge reads the token, to a state the model keeps by name), and
// the events it knows but does not model, each with the reason.
#pragma once

#include <cstdint>
#include <span>

#include "module/bcd.h"

// A radio band as the simulator keeps it in one BCD token: four digits with
// the leading 1 of the MHz left out (0x1845 for 118.45 MHz). Whole-MHz steps
// wrap from the top of the band to its bottom and back, keeping the
// fraction; channel steps wrap within the MHz (118.975 up is 118.000).
struct FrequencyBand {
    uint32_t token;
    uint32_t lowest_mhz;
    uint32_t highest_mhz;
    uint32_t channel_khz;
    // 25 kHz channels kept to two decimals: .x25 and .x75 stored as .x2 and
    // .x7, their last 5 kHz left out (0x1802 is 118.025).
    bool quarter_channels;
};

enum class ReactionKind {
    set_constant,        // target := amount
    set_scaled,          // target := the event's value × amount, held within low..high
    set_degrees,         // target := the event's value in degrees, 0 to 359
    toggle,              // target := 0 when above half of amount, else amount
    step,                // target += amount (fine, if any, for the value 1), within low..high
    mhz_step,            // the band's frequency by `amount` whole MHz, wrapping in the band
    channel_step,        // the band's frequency by `amount` channels, wrapping in the MHz
    adf_khz_step,        // the ADF frequency by `amount` kHz, 100 to 1799 wrapping
    adf_tenths_step,     // the ADF tenths by `amount`, wrapping in the kHz
    adf_set,             // the ADF frequency := the value, BCD tenths of kHz (0x4100: 410.0)
    octal_digit_step,    // BCD digit `place` of the token by `amount`, 0 to 7 wrapping
    window_open,         // panel window (the value: its id) opened
    window_close,        // closed
    window_toggle,       // opened when closed, else closed
};

struct KeyReaction {
    uint32_t event;
    const char* name;          // the control as a pilot knows it
    ReactionKind kind;
    uint32_t token = 0;        // the token it changes; 0: `state` or a window
    const char* state = nullptr;  // a state the model keeps, that no gauge reads
    double amount = 0;
    double fine = 0;           // a step's amount for the value 1; 0: none, amount for all
    double low = 0;
    double high = 0;
    const FrequencyBand* band = nullptr;
    int place = 0;             // a BCD digit's nibble, 0 the lowest
    const char* does;          // what the simulator does, units and encoding
};

// A key event the simulator answers with something the model does not keep.
struct UnmodelledKeyEvent {
    uint32_t event;
    const char* name;
    const char* why;
};

std::span<const KeyReaction> key_reactions();
std::span<const UnmodelledKeyEvent> unmodelled_key_events();

// The row of the event, or null.
const KeyReaction* find_key_reaction(uint32_t event);
const UnmodelledKeyEvent* find_unmodelled_key_event(uint32_t event);

// The tokens' encodings, as the simulator keeps them.
// A band's frequency in kHz (118025 for 0x1802 on COM), and back (the
// hundredths kept, what lies below them dropped).
uint32_t band_khz(const FrequencyBand& band, uint32_t bcd);
uint32_t frequency_bcd(uint32_t khz);
// ADF: token 16 the hundreds, tens and units of kHz as three BCD digits,
// token 18 the tenths in its low byte plus 256 from 1000 kHz up. In tenths
// of a kHz (4105 for 410.5 kHz).
uint32_t adf_tenths_of_khz(uint32_t khz_token, uint32_t tenths_token);
struct AdfTokens {
    uint32_t khz;
    uint32_t tenths;
};
AdfTokens adf_tokens(uint32_t tenths_of_khz);
