// ADF radio: the radio compass receiver's control box. The frequency (tokens
// 16 and 18, BCD) turns a scale disk within the band selected by the band
// knob and shows on a digital display; the crank tunes it in steps (key
// events 66542, 66543, 66462, 66461) within the band, a band change sets it
// to the band's edge (66122). A mode switch with its green lamp and a volume
// knob (knob click, sound 30) turn the simulator's ADF audio on (65841) while
// both are on, off (65836) otherwise, at every update.
#include <cmath>

#include "module/numbers.h"
#include "module/panel.h"
#include "module/sim_key_events.h"
#include "module/sim_tokens.h"
#include "module/sim_units.h"
#include "radios/radio_states.h"
#include "radios/radios.h"

// Token 18 adds 256 from 1000 kHz up.

static constinit int32_t adf_mode_on = 0;
static constinit int32_t adf_volume = 0;
static constinit double adf_band = 1;
static constinit double adf_crank = 60;
static constinit double adf_dial = 0;
static constinit double adf_khz = 0;
static constinit GaugeSound adf_sound{};

// The RMI reads the mode switch; only this file writes it.
constinit const int32_t& adf_power = adf_mode_on;

double adf_khz_from_bcd(uint32_t khz_bcd, uint32_t tenths_word) {
    double thousands = tenths_word >= adf_thousand_flag ? 1 : 0;
    return 1000 * thousands + 100 * bcd_digit(khz_bcd, 2) + 10 * bcd_digit(khz_bcd, 1) +
           bcd_digit(khz_bcd, 0);
}

// The tenths are the low byte, a single digit; one above 9 reads as 9.
double adf_tenths_from_word(uint32_t tenths_word) {
    uint32_t tenths = tenths_word & 0xFF;
    return tenths > 9 ? 9 : tenths;
}

// Token 16 first, then token 18.
double decode_adf_khz() {
    uint32_t khz_bcd = lookup_unsigned(token_adf_khz);
    return adf_khz_from_bcd(khz_bcd, lookup_unsigned(token_adf_tenths));
}

double decode_adf_tenths() {
    return adf_tenths_from_word(lookup_unsigned(token_adf_tenths));
}

const AdfBand* adf_band_row(double band) {
    for (size_t b = 0; b < std::size(adf_bands); ++b)
        if (band == double(b + 1)) return &adf_bands[b];
    return nullptr;
}

double adf_band_for(double khz) {
    if (khz > adf_bands[1].upper_khz) return 3;
    if (khz > adf_bands[0].upper_khz) return 2;
    return 1;
}

double adf_dial_angle(const AdfBand& band, double khz) {
    return (khz - band.lower_khz) * band.degrees_per_khz;
}

// Four figures, the point and the tenths: the tenths of a kHz as a whole
// number of at most five digits.
void write_adf_display(char* text, double khz) {
    double tenths = std::round(khz * 10);
    if (!(tenths >= 0 && tenths <= 99999)) {
        write_adf_display_off(text);
        return;
    }
    uint32_t number = static_cast<uint32_t>(tenths);
    char digits[6];
    write_padded_number(digits, sizeof digits, number, 5, '0');
    for (size_t i = 0; i < 4; ++i) text[i] = digits[i];
    text[4] = '.';
    text[5] = digits[4];
    text[6] = '\0';
}

void write_adf_display_off(char* text) {
    for (size_t i = 0; i < adf_display_chars; ++i) text[i] = ' ';
    text[adf_display_chars] = '\0';
}

// kHz: the whole kHz, then the tenths.
static double adf_frequency() {
    double khz = decode_adf_khz();
    return khz + decode_adf_tenths() / 10;
}

// With the mode switch at OFF the disk stays where it was.
static double GAUGE_CALL adf_scale_disk(Needle*) {
    adf_khz = adf_frequency();
    const AdfBand* band = adf_band_row(adf_band);
    if (adf_mode_on && band) adf_dial = adf_dial_angle(*band, adf_khz);
    return adf_dial;
}

static double GAUGE_CALL adf_display(StringElement* display) {
    double khz = adf_frequency();
    if (!display->text || display->max_chars < adf_display_chars) return 0;
    if (adf_mode_on)
        write_adf_display(display->text, khz);
    else
        write_adf_display_off(display->text);
    return 0;
}

static double GAUGE_CALL adf_crank_handle(Needle*) {
    return adf_crank;
}

static double GAUGE_CALL adf_band_knob(Needle*) {
    return adf_band;
}

// A quarter turn clockwise per band above the first brings its name under
// the band window.
static double GAUGE_CALL adf_band_label(Sprite*) {
    return (1 - adf_band) * 90;
}

// The volume knob runs before the mode switch at every update; between them
// they send audio on twice while both are on, and audio off once or twice
// otherwise.
static double GAUGE_CALL adf_volume_knob(Icon*) {
    if (!adf_volume) {
        trigger_key_event(key_adf_audio_off, 0);
        return 0;
    }
    if (adf_mode_on) trigger_key_event(key_adf_audio_on, 0);
    return 1;
}

static double GAUGE_CALL adf_mode_switch(Icon*) {
    if (!adf_mode_on) {
        trigger_key_event(key_adf_audio_off, 0);
        return 0;
    }
    if (adf_volume) trigger_key_event(key_adf_audio_on, 0);
    return 1;
}

static double GAUGE_CALL adf_power_lamp(Icon*) {
    return adf_mode_on ? 0 : -1;
}

static int32_t GAUGE_CALL adf_mode_click(ClickRecord*, uint32_t) {
    adf_mode_on = adf_mode_on ? 0 : 1;
    sound_play(adf_sound);
    return 0;
}

static int32_t GAUGE_CALL adf_volume_click(ClickRecord*, uint32_t) {
    adf_volume = adf_volume ? 0 : 1;
    sound_play(adf_sound);
    return 0;
}

// Sets the simulator to `khz`, sent in BCD tenths of a kHz.
static void adf_tune_to(double khz) {
    trigger_key_event(key_adf_set, encode_bcd(static_cast<uint32_t>(khz * 10)));
}

// Up to the next band, tuned to its lower edge with the disk at its start.
static int32_t GAUGE_CALL adf_band_up(ClickRecord*, uint32_t) {
    if (!adf_mode_on || !(adf_band < 3)) return 0;
    adf_band += 1;
    sound_play(adf_sound);
    adf_dial = 0;
    if (const AdfBand* band = adf_band_row(adf_band)) adf_tune_to(band->lower_khz);
    return 0;
}

// Down to the band below, tuned to its upper edge with the disk at its end.
static int32_t GAUGE_CALL adf_band_down(ClickRecord*, uint32_t) {
    if (!adf_mode_on || !(adf_band > 1)) return 0;
    adf_band -= 1;
    sound_play(adf_sound);
    if (const AdfBand* band = adf_band_row(adf_band)) {
        adf_dial = adf_dial_angle(*band, band->upper_khz);
        adf_tune_to(band->upper_khz);
    }
    return 0;
}

// A crank click: five key events of a fifth of `khz` each, and the crank
// turned by `crank`.
struct AdfTuneStep {
    uint32_t key_event;
    double khz;
    double crank;
};

constexpr AdfTuneStep adf_left_up = {.key_event = key_adf_khz_up, .khz = 5, .crank = 5};
constexpr AdfTuneStep adf_right_up = {.key_event = key_adf_tenths_up, .khz = 0.5, .crank = 1};
constexpr AdfTuneStep adf_left_down = {.key_event = key_adf_khz_down, .khz = 5, .crank = -5};
constexpr AdfTuneStep adf_right_down = {.key_event = key_adf_tenths_down, .khz = 0.5, .crank = -1};
constexpr int adf_events_per_click = 5;

// The step is taken only while it stays within the selected band's edges,
// judged on the frequency of the last update; the crank itself turns without
// end.
static void adf_tune(const AdfTuneStep& step, bool up) {
    const AdfBand* band = adf_band_row(adf_band);
    if (!adf_mode_on || !band) return;
    bool within = up ? adf_khz <= band->upper_khz - step.khz : adf_khz >= band->lower_khz + step.khz;
    if (!within) return;
    for (int i = 0; i < adf_events_per_click; ++i) trigger_key_event(step.key_event, 0);
    adf_crank += step.crank;
}

static int32_t GAUGE_CALL adf_tune_up(ClickRecord*, uint32_t flags) {
    if (flags & mouse_left)
        adf_tune(adf_left_up, true);
    else if (flags & mouse_right)
        adf_tune(adf_right_up, true);
    return 0;
}

static int32_t GAUGE_CALL adf_tune_down(ClickRecord*, uint32_t flags) {
    if (flags & mouse_left)
        adf_tune(adf_left_down, false);
    else if (flags & mouse_right)
        adf_tune(adf_right_down, false);
    return 0;
}

// At install the band is chosen afresh from the simulator's frequency.
static void adf_install(uintptr_t resource_module) {
    adf_khz = adf_frequency();
    adf_band = adf_band_for(adf_khz);
    if (const AdfBand* band = adf_band_row(adf_band)) adf_dial = adf_dial_angle(*band, adf_khz);
    sound_install(adf_sound, sound_knob_click, resource_module);
}

static void GAUGE_CALL adf_service(GaugeHeader*, int32_t service, uintptr_t resource_module) {
    if (service == service_pre_install) adf_install(resource_module);
    if (service == service_pre_kill) sound_release(adf_sound);
}

// The disk turns a degree per unit of the dial angle, clockwise from the top;
// the crank three degrees per unit; the band knob half a turn per band.
constinit Nonlinearity adf_scale_disk_table[] = {{{168, 52}, 0}, {{168, 248}, 180}};
constinit Nonlinearity adf_crank_table[] = {{{166, 222}, 0}, {{166, 282}, 60}};
constinit Nonlinearity adf_band_knob_table[] = {{{164, 123}, 0}, {{164, 199}, 1}};

constexpr Failure adf_panel_failure = {fail_electrical_panels, fail_action_no_draw};

constinit auto radio_adf_elements = chain(
    static_image({.bitmap = 3370, .flags = 0x3}),
    needle({.bitmap = 3450, .position = {168, 150}, .pivot = {98, 98}, .flags = 0x4083,
            .table = adf_scale_disk_table, .value = adf_scale_disk}),
    static_image({.bitmap = 3460, .flags = 0x3}),
    string_element({.position = {190, 14}, .box = {60, 20}, .flags = 0x7,
                    .tokens = {token_adf_khz}, .foreground = 0x868686, .background = 0x000000,
                    .highlight = 0x00FFFF, .font = "Quartz", .weight = 400,
                    .max_chars = adf_display_chars, .value = adf_display,
                    .failure = adf_panel_failure}),
    needle({.bitmap = 3390, .position = {166, 252}, .pivot = {24, 21}, .flags = 0x83,
            .table = adf_crank_table, .value = adf_crank_handle}),
    needle({.bitmap = 3380, .position = {164, 161}, .pivot = {38, 38}, .flags = 0x83,
            .table = adf_band_knob_table, .value = adf_band_knob}),
    sprite({.bitmap = 3440, .position = {91, 54}, .centre = {168, 150}, .flags = 0x4083,
            .x = {.scale = 1}, .y = {.scale = 1},
            .rotation = {.scale = 1, .value = adf_band_label}}),
    icon({.bitmap = 3420, .position = {25, 183}, .flags = 0x3, .token = token_adf_volume,
          .frames = 2, .scale = 1, .value = adf_volume_knob}),
    icon({.bitmap = 3410, .position = {290, 6}, .flags = 0x7, .frames = 1, .scale = 1,
          .value = adf_power_lamp, .failure = adf_panel_failure}),
    icon({.bitmap = 3400, .position = {237, 215}, .flags = 0x3, .frames = 2, .scale = 1,
          .value = adf_mode_switch}));

constinit auto radio_adf_mouse = mouse_areas(
    whole_gauge(),
    tooltip_help(12870),
    child_area({.box = {237, 215, 78, 78}, .handler = adf_mode_click}),
    child_area({.box = {25, 183, 74, 74}, .handler = adf_volume_click}),
    child_area({.box = {126, 123, 45, 90}, .cursor = cursor_down, .flags = mouse_left_repeat,
                .handler = adf_band_down}),
    child_area({.box = {164, 123, 45, 90}, .cursor = cursor_up, .flags = mouse_left_repeat,
                .handler = adf_band_up}),
    child_area({.box = {122, 209, 45, 90}, .cursor = cursor_down,
                .flags = mouse_left_right_repeat, .handler = adf_tune_down}),
    child_area({.box = {167, 209, 45, 90}, .cursor = cursor_up,
                .flags = mouse_left_right_repeat, .handler = adf_tune_up}),
    end_parent());

constinit GaugeHeader radio_adf = gauge({.name = "Radio_ADF_N", .width = 100,
                                         .elements = radio_adf_elements.list,
                                         .mouse = radio_adf_mouse.data(),
                                         .callback = adf_service});
