#include "module/params.h"

#include <algorithm>

#include "module/panel.h"
#include "module/panel_window_names.h"
#include "module/tooltip_window_names.h"

namespace {

// A help id given as a number counts from here up; a smaller one removes the
// tooltip.
constexpr int32_t lowest_numeric_help_id = 40960;

// The button pictures that "b" may choose: bitmaps 100 to 210 in steps of 10.
constexpr int32_t first_button_picture = 100;
constexpr int32_t last_button_picture = 210;
constexpr int32_t button_picture_step = 10;

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// Compares only up to the first difference, so it never reads past the end of
// a text shorter than the prefix.
bool begins_with(const char* text, const char* prefix) {
    for (; *prefix != '\0'; ++text, ++prefix)
        if (*text != *prefix) return false;
    return true;
}

bool is_empty(const char* text) {
    return text == nullptr || *text == '\0';
}

const char* parameters_of(const GaugeHeader* gauge) {
    return gauge ? gauge->parameters : nullptr;
}

// The key's next occurrence after the one at `previous`, under the same
// comment rule as the first.
const char* find_next_key(const char* previous, char key) {
    return find_key(previous + 1, key);
}

// The key event for the window named after the key at `at`; a key with
// nothing after it, or with a negative number, names none.
void send_for_window(const char* at, uint32_t event) {
    int32_t window = panel_window_id(at + 1);
    if (window >= 0) trigger_key_event(event, static_cast<uint32_t>(window));
}

void send_for_each_window(const char* text, char key, uint32_t event) {
    for (const char* at = find_key(text, key); at; at = find_next_key(at, key))
        send_for_window(at, event);
}

void send_repeated(uint32_t event, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) trigger_key_event(event, 0);
}

// "p": 0 recentres the view, -n pans n steps one way, n the other.
void send_view_pan(const char* text) {
    const char* at = find_key(text, 'p');
    if (!at) return;
    int32_t steps = read_number(at + 1);
    if (steps == 0) {
        trigger_key_event(key_view_pan_reset, 0);
        return;
    }
    // Unsigned arithmetic, in which the magnitude of INT32_MIN is representable.
    uint32_t magnitude = steps < 0 ? 0u - static_cast<uint32_t>(steps) : static_cast<uint32_t>(steps);
    send_repeated(steps < 0 ? key_view_pan_left : key_view_pan_right, magnitude);
}

bool is_button_picture(int32_t bitmap) {
    return bitmap >= first_button_picture && bitmap <= last_button_picture &&
           bitmap % button_picture_step == 0;
}

ElementHeader* root_element(GaugeHeader* gauge) {
    return gauge->elements ? gauge->elements[0] : nullptr;
}

// Whether a "b" in the text leaves the install instructions going: true when
// there is none or it named a picture, which is now on the root element.
bool apply_picture(GaugeHeader* gauge, const char* text) {
    const char* at = find_key(text, 'b');
    if (!at) return true;
    int32_t bitmap = read_number(at + 1);
    ElementHeader* root = root_element(gauge);
    if (!root || !is_button_picture(bitmap)) return false;
    root->bitmap = bitmap;
    return true;
}

void apply_tooltip(GaugeHeader* gauge, const char* text) {
    const char* at = find_key(text, 'h');
    if (!at) return;
    MouseRect* outermost = gauge->mouse;
    if (!outermost || outermost->kind == MouseKind::end) return;
    outermost->help_id = window_help_id(at + 1);
}

}  // namespace

bool has_parameters(const GaugeHeader* gauge) {
    return !is_empty(parameters_of(gauge));
}

const char* find_key(const char* text, char key) {
    if (!text || key == '\0') return nullptr;
    for (const char* at = text; *at != '\0'; ++at) {
        if (*at == key) return at;
        if (is_comment_char(*at)) return nullptr;
    }
    return nullptr;
}

int32_t read_number(const char* text) {
    if (!text) return 0;
    while (is_blank(*text)) ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    // The magnitude stops growing at the limit, so 64 bits always hold it.
    const int64_t limit = negative ? -int64_t{INT32_MIN} : int64_t{INT32_MAX};
    int64_t magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        magnitude = std::min(magnitude * 10 + (*text - '0'), limit);
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

int32_t panel_window_id(const char* after_key) {
    if (is_empty(after_key)) return no_panel_window;
    for (const PanelWindowName& window : panel_window_names)
        if (begins_with(after_key, window.name)) return window.id;
    return read_number(after_key);
}

uint32_t window_help_id(const char* after_key) {
    if (is_empty(after_key)) return no_help_id;
    for (const TooltipWindowName& window : tooltip_window_names)
        if (begins_with(after_key, window.name)) return window.help_id;
    int32_t number = read_number(after_key);
    return number >= lowest_numeric_help_id ? static_cast<uint32_t>(number) : no_help_id;
}

int apply_click_instructions(GaugeHeader* gauge) {
    const char* text = parameters_of(gauge);
    if (is_empty(text)) return 0;
    send_for_each_window(text, 'o', key_panel_window_open);
    send_for_each_window(text, 'c', key_panel_window_close);
    send_for_each_window(text, 't', key_panel_window_toggle);
    send_view_pan(text);
    return 1;
}

void apply_picture_and_tooltip(GaugeHeader* gauge) {
    const char* text = parameters_of(gauge);
    if (is_empty(text)) return;
    if (apply_picture(gauge, text)) apply_tooltip(gauge, text);
}

void apply_closing_instruction(GaugeHeader* gauge) {
    const char* at = find_key(parameters_of(gauge), 'a');
    if (at) send_for_window(at, key_panel_window_close);
}
