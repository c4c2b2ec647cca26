#include "simulator/simulator_model.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

#include "host/tokens.h"
#include "module/panel_window_names.h"
#include "module/sim_tokens.h"

namespace {

constexpr uint32_t adf_lowest_khz = 100;
constexpr uint32_t adf_highest_khz = 1799;

// The least non-negative remainder: stepping down from the bottom of a range
// lands on its top.
int64_t wrap(int64_t n, int64_t span) {
    return (n % span + span) % span;
}

// A row with a fine step takes it for the value 1: the decision height knob
// sends 1 while the height is below 300 feet, for fine steps there.
double step_amount(const KeyReaction& row, uint32_t value) {
    return value == 1 && row.fine != 0 ? row.fine : row.amount;
}

// A radio token as the unsigned integer its digits are kept in. A script
// may have set it to any double: one below 0 counts as 0, one beyond the
// integers as the largest, so no conversion leaves the range.
uint32_t token_code(const TokenStore& tokens, uint32_t token) {
    double number = tokens.number(token);
    if (!(number > 0)) return 0;
    if (number >= double(UINT32_MAX)) return UINT32_MAX;
    return uint32_t(number);
}

}  // namespace

SimulatorModel::SimulatorModel(PanelHost& host) : host_(host) {}

SimulatorModel::~SimulatorModel() {
    switch_off();
}

void SimulatorModel::switch_on() {
    host_.events().subscribe(*this);
}

void SimulatorModel::switch_off() {
    host_.events().unsubscribe(*this);
}

bool SimulatorModel::on() const {
    return host_.events().subscribed(*this);
}

void SimulatorModel::key_event(const KeyEvent& event) {
    if (!event.taken) react(event.id, event.value);
}

void SimulatorModel::window_toggled(const WindowToggle& event) {
    toggle_window(event.id);
}

void SimulatorModel::set_window_open(uint32_t window, bool open) {
    if (open)
        open_windows_.insert(window);
    else
        open_windows_.erase(window);
}

std::vector<uint32_t> SimulatorModel::open_windows() const {
    return {open_windows_.begin(), open_windows_.end()};
}

void SimulatorModel::toggle_window(uint32_t window) {
    set_window_open(window, !window_open(window));
}

double SimulatorModel::state(std::string_view name) const {
    auto found = states_.find(name);
    return found == states_.end() ? 0 : found->second;
}

void SimulatorModel::react(uint32_t event, uint32_t value) {
    if (const KeyReaction* row = find_key_reaction(event)) apply(*row, value);
}

double SimulatorModel::read(const KeyReaction& row) const {
    return row.token ? host_.tokens().number(row.token) : state(row.state);
}

void SimulatorModel::write(const KeyReaction& row, double value) {
    if (row.token)
        host_.tokens().set_double(row.token, value);
    else
        states_[row.state] = value;
}

// Values are 32-bit integers; degrees, throttle and altitude are signed.
void SimulatorModel::apply(const KeyReaction& row, uint32_t value) {
    double signed_value = int32_t(value);
    switch (row.kind) {
    case ReactionKind::set_constant: write(row, row.amount); break;
    case ReactionKind::set_scaled:
        write(row, std::clamp(signed_value * row.amount, row.low, row.high));
        break;
    case ReactionKind::set_degrees: write(row, double(wrap(int32_t(value), 360))); break;
    case ReactionKind::toggle: write(row, read(row) > row.amount / 2 ? 0 : row.amount); break;
    case ReactionKind::step:
        write(row, std::clamp(read(row) + step_amount(row, value), row.low, row.high));
        break;
    case ReactionKind::mhz_step:
    case ReactionKind::channel_step: step_frequency(row); break;
    case ReactionKind::adf_khz_step:
    case ReactionKind::adf_tenths_step: step_adf(row); break;
    case ReactionKind::adf_set: set_adf(decode_bcd(value)); break;
    case ReactionKind::octal_digit_step: step_octal_digit(row); break;
    case ReactionKind::window_open: set_window_open(value, true); break;
    case ReactionKind::window_close: set_window_open(value, false); break;
    case ReactionKind::window_toggle: toggle_window(value); break;
    }
}

// A frequency outside the band (an unset token reads as 100.00 MHz) is
// brought to the band's nearer end first, a fraction off the channels down
// to the channel below it.
void SimulatorModel::step_frequency(const KeyReaction& row) {
    const FrequencyBand& band = *row.band;
    TokenStore& tokens = host_.tokens();
    uint32_t khz = band_khz(band, token_code(tokens, band.token));
    int64_t mhz = std::clamp<int64_t>(khz / 1000, band.lowest_mhz, band.highest_mhz);
    int64_t channel = khz % 1000 / band.channel_khz;
    int64_t step = int64_t(row.amount);
    if (row.kind == ReactionKind::mhz_step) {
        int64_t mhz_count = band.highest_mhz - band.lowest_mhz + 1;
        mhz = band.lowest_mhz + wrap(mhz - band.lowest_mhz + step, mhz_count);
    } else {
        channel = wrap(channel + step, 1000 / band.channel_khz);
    }
    tokens.set_unsigned(band.token,
                        frequency_bcd(uint32_t(1000 * mhz + channel * band.channel_khz)));
}

// The whole kHz wrap in 100 to 1799, the tenths within the kHz.
void SimulatorModel::step_adf(const KeyReaction& row) {
    TokenStore& tokens = host_.tokens();
    uint32_t now = adf_tenths_of_khz(token_code(tokens, token_adf_khz),
                                     token_code(tokens, token_adf_tenths));
    int64_t khz = std::clamp<int64_t>(now / 10, adf_lowest_khz, adf_highest_khz);
    int64_t tenths = now % 10;
    int64_t step = int64_t(row.amount);
    int64_t khz_count = adf_highest_khz - adf_lowest_khz + 1;
    if (row.kind == ReactionKind::adf_khz_step)
        khz = adf_lowest_khz + wrap(khz - adf_lowest_khz + step, khz_count);
    else
        tenths = wrap(tenths + step, 10);
    set_adf(uint32_t(10 * khz + tenths));
}

void SimulatorModel::set_adf(uint32_t tenths_of_khz) {
    AdfTokens adf = adf_tokens(tenths_of_khz);
    host_.tokens().set_unsigned(token_adf_khz, adf.khz);
    host_.tokens().set_unsigned(token_adf_tenths, adf.tenths);
}

// A digit above 7 (not a code the transponder can hold) steps from 7.
void SimulatorModel::step_octal_digit(const KeyReaction& row) {
    TokenStore& tokens = host_.tokens();
    uint32_t code = token_code(tokens, row.token);
    int shift = 4 * row.place;
    int64_t digit = std::min((code >> shift) & 0xFu, 7u);
    uint32_t stepped = uint32_t(wrap(digit + int64_t(row.amount), 8));
    tokens.set_unsigned(row.token, (code & ~(0xFu << shift)) | stepped << shift);
}

std::optional<uint32_t> panel_window_id_of_ident(std::string_view ident) {
    for (const PanelWindowName& window : panel_window_names)
        if (ident == window.name) return uint32_t(window.id);
    uint32_t id = 0;
    auto [end, error] = std::from_chars(ident.data(), ident.data() + ident.size(), id);
    if (ident.empty() || error != std::errc{} || end != ident.data() + ident.size())
        return std::nullopt;
    return id;
}
