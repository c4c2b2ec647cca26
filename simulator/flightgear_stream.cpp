// FlightGear's stream read into packets and fed to the gauges' tokens: the
// fields in protocol order, then the feed table, one row a token.
#include "simulator/flightgear_stream.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

#include "simulator/flightgear_codes.h"

namespace {

// The inputs of a row, as its conversion reads them.
class Inputs {
public:
    Inputs(const StreamPacket& packet, std::span<const size_t> fields)
        : packet_(packet), fields_(fields) {}
    double operator[](size_t i) const { return packet_[fields_[i]].number; }
    const std::string& text(size_t i) const { return packet_[fields_[i]].text; }

private:
    const StreamPacket& packet_;
    std::span<const size_t> fields_;
};

struct FeedRow {
    enum class Form { number, integer };
    uint32_t token;
    Form form;
    std::array<size_t, 3> inputs;  // stream fields; only the first `count` are used
    size_t count;
    double (*convert)(const Inputs& in);
};

struct RowInputs {
    std::array<size_t, 3> fields{};
    size_t count = 0;
};

consteval RowInputs from(std::string_view a) { return {{stream_field(a)}, 1}; }
consteval RowInputs from(std::string_view a, std::string_view b) {
    return {{stream_field(a), stream_field(b)}, 2};
}
consteval RowInputs from(std::string_view a, std::string_view b, std::string_view c) {
    return {{stream_field(a), stream_field(b), stream_field(c)}, 3};
}

constexpr FeedRow::Form number = FeedRow::Form::number;
constexpr FeedRow::Form integer = FeedRow::Form::integer;

constexpr FeedRow row(uint32_t token, FeedRow::Form form, RowInputs inputs,
                      double (*convert)(const Inputs&)) {
    return {token, form, inputs.fields, inputs.count, convert};
}

constexpr double feet_to_metres = 0.3048;
constexpr double inhg_to_millibars = 33.8638866667;
constexpr double psi_to_psf = 144;
constexpr double fahrenheit_to_rankine = 459.67;
// The radio altimeter's antenna stands 3.2 m above the wheels: the gauges
// read 3.2 m on the ground.
constexpr double radio_altimeter_antenna_m = 3.2;
// The tokens' full scales.
constexpr double mach_one = 20480;
constexpr double vertical_speed_per_mps = 256;
constexpr double load_per_g = 624;
constexpr double turn_rate_per_degps = 256;
constexpr double full_tank = 8388608;
constexpr double full_flaps = 16383;
constexpr double full_travel = 16384;  // gear legs, handle, speed brake
constexpr double parking_brake_set = 32767;
constexpr double course_full_scale = 127;
constexpr double glide_slope_full_scale = 119;
constexpr double ball_full_scale = 127;

// FlightGear's standard rate turn (1 on its turn indicator) is 3 degrees a
// second.
constexpr double standard_rate_degps = 3;
// An engine's speed in the units of the rpm dial: 80 revolutions a minute.
constexpr double rpm_per_unit = 80;
// The turn coordinator's flag shows at 20 or below; a gyro at full spin
// (FlightGear's 1) reads 30, so the flag shows below two thirds of it.
constexpr double gyro_full_spin = 30;

double as_is(const Inputs& in) { return in[0]; }
double negated(const Inputs& in) { return -in[0]; }
double mach(const Inputs& in) { return in[0] * mach_one; }
double fps_to_mps_x256(const Inputs& in) { return in[0] * feet_to_metres * vertical_speed_per_mps; }
double inhg_to_mbar(const Inputs& in) { return in[0] * inhg_to_millibars; }
double standard_rates_to_degps_x256(const Inputs& in) {
    return in[0] * standard_rate_degps * turn_rate_per_degps;
}
double ball_deflection(const Inputs& in) {
    return std::clamp(in[0] * ball_full_scale, -ball_full_scale, ball_full_scale);
}
double gyro_spin(const Inputs& in) { return in[0] * gyro_full_spin; }
double g_x624(const Inputs& in) { return in[0] * load_per_g; }
double agl_ft_to_antenna_m(const Inputs& in) {
    return in[0] * feet_to_metres + radio_altimeter_antenna_m;
}
double flaps(const Inputs& in) { return in[0] * full_flaps; }
double travel(const Inputs& in) { return in[0] * full_travel; }
double parking_brake(const Inputs& in) { return in[0] * parking_brake_set; }
double rpm_units(const Inputs& in) { return in[0] / rpm_per_unit; }
double degf_to_rankine(const Inputs& in) { return in[0] + fahrenheit_to_rankine; }
double psi_to_psf_(const Inputs& in) { return in[0] * psi_to_psf; }
double tank_level(const Inputs& in) { return in[0] * full_tank; }
double on_off(const Inputs& in) { return in[0] != 0 ? 1 : 0; }
double radio_code(const Inputs& in) { return encode_radio_mhz(in[0]); }
double adf_units_code(const Inputs& in) { return encode_adf_khz(in[0]).units; }
double adf_tenths_code(const Inputs& in) { return encode_adf_khz(in[0]).tenths; }
double squawk_code(const Inputs& in) { return encode_squawk(in[0]); }
double course_needle(const Inputs& in) { return in[0] * course_full_scale; }
// FlightGear's glide slope needle is positive up (the aircraft below the
// slope); the bar token is negative up.
double glide_slope_bar(const Inputs& in) { return -in[0] * glide_slope_full_scale; }
// A station's bearing (true) against the aircraft's true heading: the RMI
// needle's angle from the nose, -180 to 180 degrees.
double relative_bearing(const Inputs& in) {
    return std::remainder(in[0] - in[1], 360.0);
}
// Outer, middle, inner: the lamp token counts 1, 2, 3, the innermost lit
// winning.
double marker(const Inputs& in) {
    if (in[2] != 0) return 3;
    if (in[1] != 0) return 2;
    return in[0] != 0 ? 1 : 0;
}
double gear_handle(const Inputs& in) { return in[0] != 0 ? full_travel : 0; }
// FlightGear's autopilot is engaged while a lock holds a mode; an empty lock
// is off.
double any_lock(const Inputs& in) { return !in.text(0).empty() || !in.text(1).empty() ? 1 : 0; }
double altitude_hold(const Inputs& in) { return in.text(0) == "altitude-hold" ? 1 : 0; }

// Tokens first by instrument, left engine before right; FlightGear's tank
// numbers are the aircraft's own, so the panel's tanks take them in this
// order: the two mains (left, right), the centre tank, the left and right
// auxiliaries, the second centre tank, the left and right tip tanks.
constexpr FeedRow feed_rows[] = {
    // Flight instruments: knots, Mach, feet per second to metres per
    // second x 256, feet, inches of mercury to millibars, degrees.
    row(61, number, from("/instrumentation/airspeed-indicator/indicated-speed-kt"), as_is),
    row(64, number, from("/velocities/mach"), mach),
    row(65, number, from("/velocities/vertical-speed-fps"), fps_to_mps_x256),
    row(74, number, from("/instrumentation/altimeter/indicated-altitude-ft"), as_is),
    row(75, number, from("/instrumentation/altimeter/setting-inhg"), inhg_to_mbar),
    row(78, number, from("/orientation/pitch-deg"), as_is),
    // Bank: FlightGear's roll is positive to the right, the token negative.
    row(80, number, from("/orientation/roll-deg"), negated),
    row(84, number, from("/instrumentation/heading-indicator/indicated-heading-deg"), as_is),
    row(81, number, from("/orientation/heading-magnetic-deg"), as_is),
    row(83, number, from("/instrumentation/magnetic-compass/indicated-heading-deg"), as_is),
    row(855, number, from("/autopilot/settings/heading-bug-deg"), as_is),
    // Ball: FlightGear's 1 is a full deflection, the token's 127 (positive
    // right in both).
    row(69, number, from("/instrumentation/slip-skid-ball/indicated-slip-skid"), ball_deflection),
    // Turn rate: standard rates to degrees a second x 256.
    row(70, number, from("/instrumentation/turn-indicator/indicated-turn-rate"),
        standard_rates_to_degps_x256),
    row(755, number, from("/instrumentation/turn-indicator/spin"), gyro_spin),
    // Load factor: g x 624.
    row(351, number, from("/accelerations/pilot-g"), g_x624),
    // Radio height: feet above the ground to metres above the antenna.
    row(614, number, from("/position/altitude-agl-ft"), agl_ft_to_antenna_m),
    // Time of day and running time, seconds.
    row(557, number, from("/sim/time/local-day-seconds"), as_is),
    row(604, number, from("/sim/time/elapsed-sec"), as_is),
    // Elevator, radians; flaps 0 to 1 to 0 to 16383 (full flaps), speed
    // brake 0 to 1 to 0 to 16384.
    row(782, number, from("/fdm/jsbsim/fcs/elevator-pos-rad"), as_is),
    row(330, number, from("/surface-positions/flap-pos-norm"), flaps),
    row(326, number, from("/surface-positions/speedbrake-pos-norm"), travel),

    // Engines. Speed: a piston engine's revolutions a minute in units of 80
    // rpm, a turbine's N2 in percent (100 units), which wins where both are;
    // N1 in percent; exhaust temperature degrees Fahrenheit to Rankine;
    // pressures pounds per square inch to pounds per square foot; fire 0 or
    // 1; the throttle levers 0 (idle) to 1 (full), as the quadrant's sliders
    // count them.
    row(625, number, from("/engines/engine[0]/rpm"), rpm_units),
    row(644, number, from("/engines/engine[1]/rpm"), rpm_units),
    row(625, number, from("/engines/engine[0]/n2"), as_is),
    row(644, number, from("/engines/engine[1]/n2"), as_is),
    row(626, number, from("/engines/engine[0]/n1"), as_is),
    row(645, number, from("/engines/engine[1]/n1"), as_is),
    row(567, number, from("/engines/engine[0]/egt-degf"), degf_to_rankine),
    row(577, number, from("/engines/engine[1]/egt-degf"), degf_to_rankine),
    row(425, number, from("/engines/engine[0]/fuel-px-psi"), psi_to_psf_),
    row(464, number, from("/engines/engine[1]/fuel-px-psi"), psi_to_psf_),
    row(418, number, from("/engines/engine[0]/oil-pressure-psi"), psi_to_psf_),
    row(457, number, from("/engines/engine[1]/oil-pressure-psi"), psi_to_psf_),
    row(887, number, from("/engines/engine[0]/on-fire"), on_off),
    row(888, number, from("/engines/engine[1]/on-fire"), on_off),
    row(558, number, from("/controls/engines/engine[0]/throttle"), as_is),
    row(568, number, from("/controls/engines/engine[1]/throttle"), as_is),

    // Fuel: 0 to 1 of a tank to 0 to 8388608.
    row(291, number, from("/consumables/fuel/tank[0]/level-norm"), tank_level),
    row(297, number, from("/consumables/fuel/tank[1]/level-norm"), tank_level),
    row(289, number, from("/consumables/fuel/tank[2]/level-norm"), tank_level),
    row(293, number, from("/consumables/fuel/tank[3]/level-norm"), tank_level),
    row(299, number, from("/consumables/fuel/tank[4]/level-norm"), tank_level),
    row(383, number, from("/consumables/fuel/tank[5]/level-norm"), tank_level),
    row(295, number, from("/consumables/fuel/tank[6]/level-norm"), tank_level),
    row(301, number, from("/consumables/fuel/tank[7]/level-norm"), tank_level),

    // Radios: MHz and kHz to their BCD codes, the squawk to its four digits.
    row(23, integer, from("/instrumentation/comm[0]/frequencies/selected-mhz"), radio_code),
    row(24, integer, from("/instrumentation/nav[0]/frequencies/selected-mhz"), radio_code),
    row(27, integer, from("/instrumentation/nav[1]/frequencies/selected-mhz"), radio_code),
    row(16, integer, from("/instrumentation/adf[0]/frequencies/selected-khz"), adf_units_code),
    row(18, integer, from("/instrumentation/adf[0]/frequencies/selected-khz"), adf_tenths_code),
    row(38, integer, from("/instrumentation/transponder/id-code"), squawk_code),

    // NAV receivers: needles -1 to 1 of full scale to -127 to 127 (course)
    // and 119 to -119 (glide slope); signals 0 or 1; selected course and
    // the RMI's bearings in degrees.
    row(40, number, from("/instrumentation/nav[0]/heading-needle-deflection-norm"), course_needle),
    row(41, number, from("/instrumentation/nav[0]/gs-needle-deflection-norm"), glide_slope_bar),
    row(43, integer, from("/instrumentation/nav[0]/in-range"), on_off),
    row(44, number, from("/instrumentation/nav[0]/gs-in-range"), on_off),
    row(45, number, from("/instrumentation/nav[0]/radials/selected-deg"), as_is),
    row(550, number, from("/instrumentation/nav[0]/heading-deg", "/orientation/heading-deg"),
        relative_bearing),
    row(848, number, from("/instrumentation/nav[0]/slaved-to-gps"), on_off),
    row(50, number, from("/instrumentation/nav[1]/heading-needle-deflection-norm"), course_needle),
    row(882, number, from("/instrumentation/nav[1]/gs-needle-deflection-norm"), glide_slope_bar),
    row(52, integer, from("/instrumentation/nav[1]/in-range"), on_off),
    row(53, number, from("/instrumentation/nav[1]/gs-in-range"), on_off),
    row(54, number, from("/instrumentation/nav[1]/radials/selected-deg"), as_is),
    row(59, number, from("/instrumentation/nav[1]/heading-deg", "/orientation/heading-deg"),
        relative_bearing),
    // The radio compass: the bearing from the nose, degrees.
    row(39, number, from("/instrumentation/adf[0]/indicated-bearing-deg"), as_is),
    row(354, number,
        from("/instrumentation/marker-beacon/outer", "/instrumentation/marker-beacon/middle",
             "/instrumentation/marker-beacon/inner"),
        marker),

    // Gear: the handle down or up to 16384 or 0, each leg 0 (up) to 1
    // (down and locked) to 0 to 16384; the parking brake 0 to 1 to 0 to
    // 32767.
    row(331, number, from("/controls/gear/gear-down"), gear_handle),
    row(332, number, from("/gear/gear[0]/position-norm"), travel),
    row(333, number, from("/gear/gear[1]/position-norm"), travel),
    row(334, number, from("/gear/gear[2]/position-norm"), travel),
    row(323, number, from("/controls/gear/brake-parking"), parking_brake),

    // Lights, off 0 and on 1: the recognition lights are FlightGear's
    // beacon, the formation lights its strobes; the panel lights are on at
    // any brightness.
    row(14, number, from("/controls/lighting/landing-lights"), on_off),
    row(369, number, from("/controls/lighting/taxi-light"), on_off),
    row(619, number, from("/controls/lighting/nav-lights"), on_off),
    row(10, number, from("/controls/lighting/panel-norm"), on_off),
    row(621, number, from("/controls/lighting/beacon"), on_off),
    row(622, number, from("/controls/lighting/strobe"), on_off),

    // Autopilot: engaged (1) while either lock holds a mode; altitude hold
    // (1) while the altitude lock holds the altitude.
    row(103, number, from("/autopilot/locks/heading", "/autopilot/locks/altitude"), any_lock),
    row(108, number, from("/autopilot/locks/altitude"), altitude_hold),
};

bool take_number(std::string_view text, double& number) {
    if (text == "true") return number = 1, true;
    if (text == "false") return number = 0, true;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && stop == end;
}

StreamReading dropped(StreamDrop drop, std::string problem) {
    StreamReading reading;
    reading.drop = drop;
    reading.problem = std::move(problem);
    return reading;
}

// Reads one field into its place; what is wrong with it, or null.
const char* read_field(size_t index, std::string_view text, StreamPacket& packet) {
    FieldValue& value = packet.fields[index];
    // An empty text is a text: FlightGear writes a lock that holds no mode
    // as an empty field. A text goes back to FlightGear in the panel's
    // lines, where a line end in it would start a line of the sender's.
    if (stream_fields[index].kind == StreamField::Kind::text) {
        if (std::ranges::any_of(text, [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
            return "holds a control character";
        value.state = FieldValue::State::text;
        value.text = text;
        return nullptr;
    }
    if (text.empty()) return nullptr;
    double number = 0;
    if (!take_number(text, number)) return "is not a number";
    if (!std::isfinite(number)) {
        ++packet.nan_fields;
        return nullptr;
    }
    value.state = FieldValue::State::number;
    value.number = number;
    return nullptr;
}

std::string quoted(std::string_view text) {
    constexpr size_t shown = 40;
    std::string out = "'";
    for (char c : text.substr(0, shown)) {
        out += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    return out + (text.size() > shown ? "...'" : "'");
}

}  // namespace

const char* stream_drop_name(StreamDrop drop) {
    switch (drop) {
    case StreamDrop::foreign: return "foreign";
    case StreamDrop::truncated: return "truncated";
    case StreamDrop::malformed: return "malformed";
    case StreamDrop::before_flight: return "before_flight";
    case StreamDrop::out_of_order: return "out_of_order";
    }
    return "unknown";
}

StreamReading read_stream_packet(std::string_view datagram) {
    // The layout word, then a tab before each field (or the line's end, or
    // nothing in a datagram cut short).
    std::string_view after = datagram.substr(std::min(datagram.size(), stream_layout.size()));
    bool ours = datagram.starts_with(stream_layout) &&
                (after.empty() || after.front() == '\t' || after == "\n");
    if (!ours)
        return dropped(StreamDrop::foreign, "does not begin with the layout word " +
                                                std::string(stream_layout) + ": " + quoted(datagram));
    if (!datagram.ends_with('\n'))
        return dropped(StreamDrop::truncated, "no line end after " +
                                                  std::to_string(datagram.size()) + " bytes");
    // The fields, each after its tab.
    std::string_view rest = datagram.substr(stream_layout.size());
    rest.remove_suffix(1);

    StreamReading reading;
    size_t index = 0;
    while (!rest.empty()) {
        rest.remove_prefix(1);
        std::string_view text = rest.substr(0, rest.find('\t'));
        rest.remove_prefix(text.size());
        if (index == stream_field_count)
            return dropped(StreamDrop::malformed, "more than the " +
                                                      std::to_string(stream_field_count) +
                                                      " fields of the layout");
        if (const char* wrong = read_field(index, text, reading.packet))
            return dropped(StreamDrop::malformed, "field " + std::to_string(index + 1) + " (" +
                                                      stream_fields[index].property + "): " +
                                                      quoted(text) + " " + wrong);
        ++index;
    }
    if (index < stream_field_count)
        return dropped(StreamDrop::truncated, std::to_string(index) + " of the " +
                                                  std::to_string(stream_field_count) +
                                                  " fields of the layout");

    const StreamPacket& packet = reading.packet;
    const FieldValue& running = packet[stream_field("/sim/fdm-initialized")];
    if (!running.present() || running.number == 0)
        return dropped(StreamDrop::before_flight, "FlightGear's flight model is not running yet");
    const FieldValue& elapsed = packet[stream_field("/sim/time/elapsed-sec")];
    if (!elapsed.present())
        return dropped(StreamDrop::malformed, "no simulated time (/sim/time/elapsed-sec)");
    reading.packet.elapsed_seconds = elapsed.number;
    return reading;
}

void feed_tokens(const StreamPacket& packet, TokenStore& tokens) {
    for (const FeedRow& row : feed_rows) {
        std::span<const size_t> fields(row.inputs.data(), row.count);
        bool present = true;
        for (size_t field : fields) present = present && packet[field].present();
        if (!present) continue;
        double value = row.convert(Inputs(packet, fields));
        if (!std::isfinite(value)) continue;
        if (row.form == FeedRow::Form::integer)
            tokens.set_unsigned(row.token, static_cast<uint32_t>(value));
        else
            tokens.set_double(row.token, value);
    }
}
