#include "resources/sounds.h"

#include <algorithm>
#include <cmath>

#include "resources/wave.h"

constexpr double pi = 3.14159265358979323846;

using Signal = std::vector<double>;

// White noise in [-1, 1) from a fixed seed (xorshift32).
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_ / 2147483648.0 - 1;
    }

private:
    uint32_t state_;
};

// A decaying sine; `decay` is the time constant in seconds.
struct Partial {
    double frequency;  // Hz
    double amplitude;
    double decay;
};

// A mechanical strike: a burst of noise for the impact and the ringing of
// the parts it sets going.
struct Strike {
    double noise;
    double noise_decay;  // s
    std::vector<Partial> partials;
};

// Adds the strike from `at` seconds on, scaled by `gain`.
static void add_strike(Signal& signal, double at, double gain, const Strike& strike,
                       Noise& noise) {
    for (size_t n = size_t(std::ceil(at * sample_rate)); n < signal.size(); ++n) {
        double t = n / double(sample_rate) - at;
        double value = strike.noise * noise.next() * std::exp(-t / strike.noise_decay);
        for (const Partial& p : strike.partials)
            value += p.amplitude * std::exp(-t / p.decay) * std::sin(2 * pi * p.frequency * t);
        signal[n] += gain * value;
    }
}

static void normalise(Signal& signal, double peak) {
    double largest = 0;
    for (double sample : signal)
        largest = std::max(largest, std::abs(sample));
    for (double& sample : signal)
        sample *= peak / largest;
}

// Raised-cosine ramps, so that the sound starts and ends at rest.
static double ramp(double t, double length) {
    return t >= length ? 1 : 0.5 - 0.5 * std::cos(pi * t / length);
}

static void fade_in_and_out(Signal& signal, double in, double out) {
    for (size_t n = 0; n < signal.size(); ++n) {
        double from_start = n / double(sample_rate);
        double to_end = (signal.size() - 1 - n) / double(sample_rate);
        signal[n] *= ramp(from_start, in) * ramp(to_end, out);
    }
}

// A strike `at` seconds into a sound, scaled by `gain`.
struct Hit {
    double at;
    double gain;
    Strike strike;
};

// A click: strikes one after another on one noise source, the whole brought
// to `peak` and faded in and out.
struct Click {
    size_t samples;
    uint32_t seed;
    std::vector<Hit> hits;
    double peak;
    double fade_in;   // s
    double fade_out;  // s
};

static Signal sound_of(const Click& click) {
    Signal signal(click.samples);
    Noise noise(click.seed);
    for (const Hit& hit : click.hits) add_strike(signal, hit.at, hit.gain, hit.strike, noise);
    normalise(signal, click.peak);
    fade_in_and_out(signal, click.fade_in, click.fade_out);
    return signal;
}

// A toggle switch: the lever snaps over its centre spring and hits its stop
// 9 ms later; bright metal, little body.
static Signal switch_click() {
    Strike snap{.noise = 1.0, .noise_decay = 0.0007,
                .partials = {{3100, 0.6, 0.006}, {5300, 0.35, 0.003}, {950, 0.5, 0.010}}};
    Strike stop{.noise = 0.8, .noise_decay = 0.0005,
                .partials = {{2700, 0.5, 0.004}, {4600, 0.3, 0.002}, {800, 0.4, 0.008}}};
    return sound_of({.samples = 3828 / 2, .seed = 0x5317C11C,
                     .hits = {{0, 1.0, snap}, {0.009, 0.45, stop}},
                     .peak = 0.9, .fade_in = 0.0002, .fade_out = 0.008});
}

// A T-handle pulled out against its ratchet (friction and teeth for a third
// of a second), then the latch dropping home with a low clunk.
static Signal handle_pull() {
    Signal signal(10304);
    Noise noise(0x4A4D1E20);
    constexpr double pull = 0.33;  // s
    // Friction: noise through a band of roughly 200 Hz to 1.5 kHz (the
    // difference of a fast and a slow one-pole low pass).
    double fast = 0;
    double slow = 0;
    for (size_t n = 0; n < signal.size(); ++n) {
        double t = n / double(sample_rate);
        double x = noise.next();
        fast += 0.35 * (x - fast);
        slow += 0.05 * (x - slow);
        if (t < pull)
            signal[n] += 0.3 * (fast - slow) * std::sin(pi * t / pull);
    }
    Strike tooth{.noise = 0.6, .noise_decay = 0.0005,
                 .partials = {{2600, 0.5, 0.002}, {4100, 0.3, 0.0012}}};
    constexpr int teeth = 9;
    for (int k = 0; k < teeth; ++k)
        add_strike(signal, 0.02 + 0.034 * k, 0.6 + 0.3 * k / teeth, tooth, noise);
    Strike latch{.noise = 0.7, .noise_decay = 0.002,
                 .partials = {{140, 1.0, 0.035}, {410, 0.45, 0.018}, {1900, 0.3, 0.010},
                              {3300, 0.2, 0.005}}};
    add_strike(signal, 0.34, 1.0, latch, noise);
    normalise(signal, 0.9);
    fade_in_and_out(signal, 0.002, 0.02);
    return signal;
}

// A rotary knob's detent: the ball leaves one notch with a faint tick and
// drops into the next 11 ms later; a small plastic knob, crisp and short.
static Signal knob_click() {
    Strike leave{.noise = 0.8, .noise_decay = 0.0004, .partials = {{5200, 0.5, 0.0015}}};
    Strike drop{.noise = 0.8, .noise_decay = 0.0007,
                .partials = {{4200, 0.6, 0.0025}, {1650, 0.5, 0.006}, {620, 0.35, 0.012}}};
    return sound_of({.samples = 6014 / 2, .seed = 0xD37E4730,
                     .hits = {{0, 0.25, leave}, {0.011, 1.0, drop}},
                     .peak = 0.85, .fade_in = 0.0002, .fade_out = 0.01});
}

// An electromechanical horn: a vibrating diaphragm's buzz at 400 Hz, odd
// harmonics strongest, a second diaphragm 0.45 % sharp beating against it,
// driven into soft saturation. It sounds over and over while the warning
// holds, so it rises and falls gently at its ends.
static Signal warning_horn() {
    Signal signal(110260);
    constexpr double pitch = 400;  // Hz
    constexpr int harmonics = 22;  // the highest stays below 9 kHz
    for (size_t n = 0; n < signal.size(); ++n) {
        double t = n / double(sample_rate);
        double buzz = 0;
        for (int k = 1; k <= harmonics; ++k) {
            double weight = (k % 2 ? 1.0 : 0.5) / k;
            buzz += weight * (std::sin(2 * pi * k * pitch * t) +
                              0.35 * std::sin(2 * pi * k * pitch * 1.0045 * t));
        }
        signal[n] = std::tanh(1.2 * buzz);
    }
    normalise(signal, 0.8);
    fade_in_and_out(signal, 0.03, 0.08);
    return signal;
}

static std::vector<std::pair<const char*, std::string>> info(const char* name) {
    return {{"INAM", name}, {"ICOP", "Tarvane Instruments"}};
}

std::vector<Sound> synthesize_sounds() {
    Signal horn = warning_horn();
    return {
        {10, riff_wave({format_chunk(16, FormatSize::plain), data_chunk(switch_click(), 16)})},
        {20, riff_wave({info_list_chunk(info("Handle pulled and latched")),
                        format_chunk(8, FormatSize::plain), data_chunk(handle_pull(), 8)})},
        {30, riff_wave({format_chunk(16, FormatSize::plain), data_chunk(knob_click(), 16),
                        info_list_chunk(info("Knob detent click"))})},
        {40, riff_wave({format_chunk(8, FormatSize::extended), fact_chunk(horn.size()),
                        data_chunk(horn, 8)})},
    };
}
