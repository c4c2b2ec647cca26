// FlightGear's stream read into packets and fed to the gauges' tokens: the
// fields in protocol order, then the feed table, one row a token.
#include "simulator/flightgear_stream.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

#include "module/sim_tokens.h"
#include "module/sim_units.h"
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

constexpr double fahrenheit_to_rankine = 459.67;
// The tokens' full scales.
constexpr double course_full_scale = 127;
constexpr double glide_slope_full_scale = 119;
constexpr double ball_full_scale = 127;

// FlightGear's standard rate turn (1 on its turn indicator) is 3 degrees a
// second.
constexpr double standard_rate_degps = 3;
// The turn coordinator's flag shows at 20 or below; a gyro at full spin
// (FlightGear's 1) reads 30, so the flag shows below two thirds of it.
constexpr double gyro_full_spin = 30;

double as_is(const Inputs& in) { return in[0]; }
double negated(const Inputs& in) { return -in[0]; }
double mach(const Inputs& in) { return in[0] * mach_one; }
double fps_to_mps_x256(const Inputs& in) { return in[0] * metres_per_foot * vertical_speed_per_mps; }
double inhg_to_mbar(const Inputs& in) { return in[0] * millibars_per_inhg; }
double standard_rates_to_degps_x256(const Inputs& in) {
    return in[0] * standard_rate_degps * turn_rate_per_degps;
}
double ball_deflection(const Inputs& in) {
    return std::clamp(in[0] * ball_full_scale, -ball_full_scale, ball_full_scale);
}
double gyro_spin(const Inputs& in) { return in[0] * gyro_full_spin; }
double g_x624(const Inputs& in) { return in[0] * load_per_g; }
double agl_ft_to_antenna_m(const Inputs& in) {
    return in[0] * metres_per_foot + radio_antenna_height;
}
double flaps(const Inputs& in) { return in[0] * full_flaps; }
double travel(const Inputs& in) { return in[0] * full_travel; }
double parking_brake(const Inputs& in) { return in[0] * parking_brake_set; }
double rpm_units(const Inputs& in) { return in[0] / rpm_per_n2_unit; }
double degf_to_rankine(const Inputs& in) { return in[0] + fahrenheit_to_rankine; }
double psi_to_psf_(const Inputs& in) { return in[0] * psf_per_psi; }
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
    row(token_indicated_airspeed, number,
        from("/instrumentation/airspeed-indicator/indicated-speed-kt"), as_is),
    row(token_mach, number, from("/velocities/mach"), mach),
    row(token_vertical_speed, number, from("/velocities/vertical-speed-fps"), fps_to_mps_x256),
    row(token_altitude, number, from("/instrumentation/altimeter/indicated-altitude-ft"), as_is),
    row(token_pressure_setting, number, from("/instrumentation/altimeter/setting-inhg"),
        inhg_to_mbar),
    row(token_pitch, number, from("/orientation/pitch-deg"), as_is),
    // Bank: FlightGear's roll is positive to the right, the token negative.
    row(token_bank, number, from("/orientation/roll-deg"), negated),
    row(token_gyro_heading, number,
        from("/instrumentation/heading-indicator/indicated-heading-deg"), as_is),
    row(token_magnetic_heading, number, from("/orientation/heading-magnetic-deg"), as_is),
    row(token_standby_heading, number,
        from("/instrumentation/magnetic-compass/indicated-heading-deg"), as_is),
    row(token_selected_heading, number, from("/autopilot/settings/heading-bug-deg"), as_is),
    // Ball: FlightGear's 1 is a full deflection, the token's 127 (positive
    // right in both).
    row(token_ball, number, from("/instrumentation/slip-skid-ball/indicated-slip-skid"),
        ball_deflection),
    // Turn rate: standard rates to degrees a second x 256.
    row(token_turn_rate, number, from("/instrumentation/turn-indicator/indicated-turn-rate"),
        standard_rates_to_degps_x256),
    row(token_turn_flag_condition, number, from("/instrumentation/turn-indicator/spin"), gyro_spin),
    // Load factor: g x 624.
    row(token_load_factor, number, from("/accelerations/pilot-g"), g_x624),
    // Radio height: feet above the ground to metres above the antenna.
    row(token_radio_height, number, from("/position/altitude-agl-ft"), agl_ft_to_antenna_m),
    // Time of day and running time, seconds.
    row(token_time_of_day, number, from("/sim/time/local-day-seconds"), as_is),
    row(token_elapsed_time, number, from("/sim/time/elapsed-sec"), as_is),
    // Elevator, radians; flaps 0 to 1 to 0 to 16383 (full flaps), speed
    // brake 0 to 1 to 0 to 16384.
    row(token_elevator, number, from("/fdm/jsbsim/fcs/elevator-pos-rad"), as_is),
    row(token_flaps, number, from("/surface-positions/flap-pos-norm"), flaps),
    row(token_speed_brake, number, from("/surface-positions/speedbrake-pos-norm"), travel),

    // Engines. Speed: a piston engine's revolutions a minute in units of 80
    // rpm, a turbine's N2 in percent (100 units), which wins where both are;
    // N1 in percent; exhaust temperature degrees Fahrenheit to Rankine;
    // pressures pounds per square inch to pounds per square foot; fire 0 or
    // 1; the throttle levers 0 (idle) to 1 (full), as the quadrant's sliders
    // count them.
    row(token_left_n2, number, from("/engines/engine[0]/rpm"), rpm_units),
    row(token_right_n2, number, from("/engines/engine[1]/rpm"), rpm_units),
    row(token_left_n2, number, from("/engines/engine[0]/n2"), as_is),
    row(token_right_n2, number, from("/engines/engine[1]/n2"), as_is),
    row(token_left_corrected_n1, number, from("/engines/engine[0]/n1"), as_is),
    row(token_right_corrected_n1, number, from("/engines/engine[1]/n1"), as_is),
    row(token_left_exhaust, number, from("/engines/engine[0]/egt-degf"), degf_to_rankine),
    row(token_right_exhaust, number, from("/engines/engine[1]/egt-degf"), degf_to_rankine),
    row(token_left_fuel_pressure, number, from("/engines/engine[0]/fuel-px-psi"), psi_to_psf_),
    row(token_right_fuel_pressure, number, from("/engines/engine[1]/fuel-px-psi"), psi_to_psf_),
    row(token_left_oil_pressure, number, from("/engines/engine[0]/oil-pressure-psi"), psi_to_psf_),
    row(token_right_oil_pressure, number, from("/engines/engine[1]/oil-pressure-psi"), psi_to_psf_),
    row(token_left_engine_fire, number, from("/engines/engine[0]/on-fire"), on_off),
    row(token_right_engine_fire, number, from("/engines/engine[1]/on-fire"), on_off),
    row(token_left_throttle, number, from("/controls/engines/engine[0]/throttle"), as_is),
    row(token_right_throttle, number, from("/controls/engines/engine[1]/throttle"), as_is),

    // Fuel: 0 to 1 of a tank to 0 to 8388608.
    row(token_tank_2_left, number, from("/consumables/fuel/tank[0]/level-norm"), tank_level),
    row(token_tank_2_right, number, from("/consumables/fuel/tank[1]/level-norm"), tank_level),
    row(token_tank_1, number, from("/consumables/fuel/tank[2]/level-norm"), tank_level),
    row(token_tank_5_6_left, number, from("/consumables/fuel/tank[3]/level-norm"), tank_level),
    row(token_tank_5_6_right, number, from("/consumables/fuel/tank[4]/level-norm"), tank_level),
    row(token_tank_3, number, from("/consumables/fuel/tank[5]/level-norm"), tank_level),
    row(token_tank_7_left, number, from("/consumables/fuel/tank[6]/level-norm"), tank_level),
    row(token_tank_7_right, number, from("/consumables/fuel/tank[7]/level-norm"), tank_level),

    // Radios: MHz and kHz to their BCD codes, the squawk to its four digits.
    row(token_com1_frequency, integer, from("/instrumentation/comm[0]/frequencies/selected-mhz"),
        radio_code),
    row(token_nav1_frequency, integer, from("/instrumentation/nav[0]/frequencies/selected-mhz"),
        radio_code),
    row(token_nav2_frequency, integer, from("/instrumentation/nav[1]/frequencies/selected-mhz"),
        radio_code),
    row(token_adf_khz, integer, from("/instrumentation/adf[0]/frequencies/selected-khz"),
        adf_units_code),
    row(token_adf_tenths, integer, from("/instrumentation/adf[0]/frequencies/selected-khz"),
        adf_tenths_code),
    row(token_transponder_code, integer, from("/instrumentation/transponder/id-code"), squawk_code),

    // NAV receivers: needles -1 to 1 of full scale to -127 to 127 (course)
    // and 119 to -119 (glide slope); signals 0 or 1; selected course and
    // the RMI's bearings in degrees.
    row(token_nav1_deviation, number,
        from("/instrumentation/nav[0]/heading-needle-deflection-norm"), course_needle),
    row(token_nav1_glide_slope, number, from("/instrumentation/nav[0]/gs-needle-deflection-norm"),
        glide_slope_bar),
    row(token_nav1_signal, integer, from("/instrumentation/nav[0]/in-range"), on_off),
    row(token_nav1_glide_signal, number, from("/instrumentation/nav[0]/gs-in-range"), on_off),
    row(token_nav1_course, number, from("/instrumentation/nav[0]/radials/selected-deg"), as_is),
    row(token_nav1_bearing, number,
        from("/instrumentation/nav[0]/heading-deg", "/orientation/heading-deg"),
        relative_bearing),
    row(token_nav_gps, number, from("/instrumentation/nav[0]/slaved-to-gps"), on_off),
    row(token_nav2_deviation, number,
        from("/instrumentation/nav[1]/heading-needle-deflection-norm"), course_needle),
    row(token_nav2_glide_slope, number, from("/instrumentation/nav[1]/gs-needle-deflection-norm"),
        glide_slope_bar),
    row(token_nav2_signal, integer, from("/instrumentation/nav[1]/in-range"), on_off),
    row(token_nav2_glide_signal, number, from("/instrumentation/nav[1]/gs-in-range"), on_off),
    row(token_nav2_course, number, from("/instrumentation/nav[1]/radials/selected-deg"), as_is),
    row(token_nav2_bearing, number,
        from("/instrumentation/nav[1]/heading-deg", "/orientation/heading-deg"),
        relative_bearing),
    // The radio compass: the bearing from the nose, degrees.
    row(token_adf_bearing, number, from("/instrumentation/adf[0]/indicated-bearing-deg"), as_is),
    row(token_marker, number,
        from("/instrumentation/marker-beacon/outer", "/instrumentation/marker-beacon/middle",
             "/instrumentation/marker-beacon/inner"),
        marker),

    // Gear: the handle down or up to 16384 or 0, each leg 0 (up) to 1
    // (down and locked) to 0 to 16384; the parking brake 0 to 1 to 0 to
    // 32767.
    row(token_gear_handle, number, from("/controls/gear/gear-down"), gear_handle),
    row(token_nose_leg, number, from("/gear/gear[0]/position-norm"), travel),
    row(token_left_leg, number, from("/gear/gear[1]/position-norm"), travel),
    row(token_right_leg, number, from("/gear/gear[2]/position-norm"), travel),
    row(token_parking_brake, number, from("/controls/gear/brake-parking"), parking_brake),

    // Lights, off 0 and on 1: the recognition lights are FlightGear's
    // beacon, the formation lights its strobes; the panel lights are on at
    // any brightness.
    row(token_landing_lights, number, from("/controls/lighting/landing-lights"), on_off),
    row(token_taxi_lights, number, from("/controls/lighting/taxi-light"), on_off),
    row(token_navigation_lights, number, from("/controls/lighting/nav-lights"), on_off),
    row(token_panel_lights, number, from("/controls/lighting/panel-norm"), on_off),
    row(token_recognition_lights, number, from("/controls/lighting/beacon"), on_off),
    row(token_formation_lights, number, from("/controls/lighting/strobe"), on_off),

    // Autopilot: engaged (1) while either lock holds a mode; altitude hold
    // (1) while the altitude lock holds the altitude.
    row(token_autopilot, number, from("/autopilot/locks/heading", "/autopilot/locks/altitude"),
        any_lock),
    row(token_altitude_hold, number, from("/autopilot/locks/altitude"), altitude_hold),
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
    case StreamDrop::time_jump: return "time_jump";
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

namespace {

// A packet at `time` following on from one at `from`.
bool follows(double from, double time) {
    return time > from && time - from <= StreamOrder::jump_limit;
}

std::string seconds(double time) { return std::to_string(time) + " s"; }

}  // namespace

void StreamOrder::judge(StreamReading& reading) {
    if (reading.drop) return;
    double time = reading.packet.elapsed_seconds;
    if (!newest_ || follows(*newest_, time) || (held_ && follows(*held_, time))) {
        newest_ = time;
        held_.reset();
        return;
    }
    std::string against = "the newest packet's " + seconds(*newest_);
    // A late packet between the two of a restart leaves the first held.
    if (time <= *newest_ && *newest_ - time <= jump_limit) {
        reading.drop = StreamDrop::out_of_order;
        reading.problem = "simulated time " + seconds(time) + ", not after " + against;
        return;
    }
    held_ = time;
    reading.drop = StreamDrop::time_jump;
    reading.problem = "simulated time " + seconds(time) + " far from " + against +
                      ", held until the next packet follows on from it";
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
