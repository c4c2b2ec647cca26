// tarvane-bench: what one frame of the simulator costs with this module, as
// one table of figures against their targets:
// - a full update of every catalogue gauge installed together, in time, in
//   instructions of module and host code (tarvane-update-driver under
//   callgrind) and in heap allocations;
// - one gauge's picture and a frame of the example panel's main window,
//   loaded once, in frames a second on one core and as a multiple of the
//   time a plain copy of the same picture's bytes takes; and the window's
//   loading apart;
// - gaugehost start-up to the first update of every gauge, and its peak
//   memory;
// - gaugehost panel on panels of thousands of gauges, written for the run:
//   one window of 1,000 Airspeed gauges drawn, one window of a panel of
//   10,000 over 100 windows drawn, that panel listed; in time and peak
//   memory.
//   usage: tarvane-bench PANEL.cfg FLIGHT.gsc [--benchmark_... options]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/allocation_count.h"
#include "bench/full_panel.h"
#include "host/exit_status.h"
#include "host/host_error.h"
#include "host/loader.h"
#include "host/render.h"
#include "panel/panel_config.h"
#include "panel/panel_window.h"

extern char** environ;

namespace {

// What the figures are measured on and against.
constexpr const char* module_file = "libtarvane.so";
constexpr const char* drawn_gauge = "Attitude_Indicator";
constexpr const char* drawn_window = "Window00";
constexpr int counted_updates = 1000;
constexpr int warm_up_updates = 100;

constexpr double module_instructions_target = 5000;
constexpr double update_instructions_target = 20000;
constexpr double window_fps_target = 120;
constexpr double start_up_ms_target = 100;
constexpr double full_window_seconds_target = 2;
constexpr double full_window_peak_mib_target = 150;
constexpr double large_panel_seconds_target = 10;
constexpr double large_panel_peak_mib_target = 400;
constexpr double large_list_seconds_target = 0.5;

struct Inputs {
    std::string panel;
    std::string flight;
    std::filesystem::path programs;  // where gaugehost and the driver are
};
Inputs inputs;

// The module loaded, attached to a host of its own, the whole catalogue
// installed and flying; the host goes before the library.
struct FlyingCatalogue {
    ModuleLibrary library{default_module_path()};
    PanelHost host{discarded()};

    FlyingCatalogue() {
        host.attach(library.binding());
        if (!count_module_code_of(std::string("/") + module_file))
            throw HostError(std::string("the loaded module is not ") + module_file);
        install_catalogue(host);
        set_flight_state(host, inputs.flight);
        for (int i = 0; i < warm_up_updates; ++i) host.update();
    }
};

// Allocations per iteration while the loop ran.
void count_allocations(benchmark::State& state, AllocationCount before) {
    AllocationCount after = allocations_so_far();
    double runs = double(state.iterations());
    state.counters["allocations"] = double(after.total - before.total) / runs;
    state.counters["module_allocations"] = double(after.module - before.module) / runs;
    state.counters["drawing_allocations"] = double(after.drawing - before.drawing) / runs;
}

void full_update(benchmark::State& state) {
    FlyingCatalogue flying;
    state.counters["gauges"] = double(flying.host.instances().size());
    AllocationCount before = allocations_so_far();
    for (auto _ : state) flying.host.update();
    count_allocations(state, before);
}

// A plain copy of the picture's bytes: the floor for drawing it.
void copy_picture(benchmark::State& state, const GaugePicture& picture) {
    std::vector<uint32_t> copy(picture.pixels.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), picture.pixels.data(), picture.pixels.size() * sizeof(uint32_t));
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = double(picture.pixels.size());
}

Instance& drawn_instance(FlyingCatalogue& flying) {
    Instance* instance = flying.host.find(drawn_gauge);
    if (!instance) throw HostError(std::string("no gauge ") + drawn_gauge + " in the catalogue");
    return *instance;
}

void gauge_render(benchmark::State& state) {
    FlyingCatalogue flying;
    Instance& instance = drawn_instance(flying);
    for (auto _ : state)
        benchmark::DoNotOptimize(render_instance(instance, flying.host.resources()));
}

void gauge_copy(benchmark::State& state) {
    FlyingCatalogue flying;
    copy_picture(state, render_instance(drawn_instance(flying), flying.host.resources()));
}

// The example panel loaded as the simulator loads it, the flight state's
// tokens set: the main window's background read, every window's gauges
// installed and updated once. A frame is the main window drawn as that
// update left it, into the picture kept from the frame before.
struct LoadedPanel {
    PanelConfig config = read_panel_config(inputs.panel);
    const PanelWindow& window = select_window(config, std::string(drawn_window));
    ModuleLibrary library{default_module_path()};
    PanelHost host{discarded()};
    std::optional<LoadedWindow> loaded;

    LoadedPanel() {
        host.attach(library.binding());
        if (!count_drawing_code_of("/libcairo.so.2", "/libpixman-1.so.0"))
            throw HostError("cairo's and pixman's libraries are not loaded as libcairo.so.2 "
                            "and libpixman-1.so.0");
        set_flight_state(host, inputs.flight);
        load();
    }

    void load() {
        loaded = load_window(host, config, window, discarded());
        host.update();
    }

    void clear() {
        loaded.reset();
        while (!host.instances().empty()) host.kill(*host.instances().front());
    }

    cairo_surface_t* draw() {
        draw_window(host, *loaded, false, {});
        return loaded->canvas.get();
    }
};

// A frame drawn again with nothing changed since the one before: each
// gauge's drawn state read and found the same, nothing drawn or composed.
void window_render(benchmark::State& state) {
    LoadedPanel panel;
    for (auto _ : state) benchmark::DoNotOptimize(panel.draw());
}

// One update of the simulator's (1/18 s) further into the climbing turn:
// standard rate, 3 degrees a second, on every heading (84 the heading, 81
// the magnetic and 83 the standby heading), 3000 feet a minute on the
// altitude (74), 1/18 s on the time of day (557) and the running time (604).
struct FlightStep {
    uint32_t token;
    double per_update;
};
constexpr FlightStep turn_step[] = {{84, 3.0 / 18},          {81, 3.0 / 18}, {83, 3.0 / 18},
                                    {74, 3000.0 / 60 / 18}, {557, 1.0 / 18}, {604, 1.0 / 18}};

void fly_one_update(PanelHost& host) {
    for (const FlightStep& step : turn_step)
        host.tokens().set_double(step.token, host.tokens().number(step.token) + step.per_update);
    host.update();
}

// A frame of the turn flown on: each frame follows one update that moved
// the heading, altitude and time instruments, as the live panel draws. The
// heap allocations are counted over the whole of each frame as the live
// panel makes it in steady flight: the update, the frame drawn, and its
// changed boxes copied into a picture kept from the frame before.
void window_render_flying(benchmark::State& state) {
    LoadedPanel panel;
    GaugePicture frame = read_picture(panel.draw());
    for (int warm_up = 0; warm_up < 36; ++warm_up) {
        fly_one_update(panel.host);
        panel.draw();
    }
    AllocationCount before = allocations_so_far();
    for (auto _ : state) {
        state.PauseTiming();
        fly_one_update(panel.host);
        state.ResumeTiming();
        cairo_surface_t* canvas = panel.draw();
        for (const PixBox& box : panel.loaded->changed) read_pixels(canvas, box, frame);
    }
    count_allocations(state, before);
}

// Every gauge's picture as if it had changed since the frame before, so
// that each is scaled into the window again.
void window_render_changed(benchmark::State& state) {
    LoadedPanel panel;
    for (auto _ : state) {
        state.PauseTiming();
        for (KeptGauge& gauge : panel.loaded->kept) gauge.drawn_from.clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(panel.draw());
    }
}

void window_load(benchmark::State& state) {
    LoadedPanel panel;
    for (auto _ : state) {
        state.PauseTiming();
        panel.clear();
        state.ResumeTiming();
        panel.load();
    }
}

void window_copy(benchmark::State& state) {
    LoadedPanel panel;
    copy_picture(state, read_picture(panel.draw()));
}

// The host script that installs the whole catalogue and updates it once.
std::filesystem::path start_up_script() {
    FlyingCatalogue flying;
    std::filesystem::path path = std::filesystem::temp_directory_path() / "tarvane-bench-start.gsc";
    std::ofstream script(path);
    for (const GaugeHeader* gauge : flying.host.catalogue()) script << "install " << gauge->name << "\n";
    script << "update\n";
    if (!script.flush()) throw HostError("cannot write " + path.string());
    return path;
}

struct Finished {
    int status;
};

// Runs the program with standard output and error to `log`, to its end.
Finished run_program(std::vector<std::string> words, const std::string& log) {
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid;
    int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) throw HostError("cannot run " + words[0] + ": " + std::strerror(failed));
    Finished finished{};
    if (waitpid(pid, &finished.status, 0) != pid)
        throw HostError("lost " + words[0] + ": " + std::strerror(errno));
    return finished;
}

bool succeeded(const Finished& finished) {
    return WIFEXITED(finished.status) && WEXITSTATUS(finished.status) == 0;
}

// gaugehost's own peak resident size, in KiB, as GNU time reports it; none
// when it cannot be measured. A spawned process's maximum resident size
// starts from the size of the process that spawned it, so the benchmark's
// rusage of its child would report the benchmark itself; time forks the
// program from its own small process.
std::optional<long> peak_kib_of(std::vector<std::string> words, const std::string& log) {
    std::string report = (std::filesystem::temp_directory_path() / "tarvane-bench-peak").string();
    words.insert(words.begin(), {"/usr/bin/time", "-f", "%M", "-o", report});
    Finished finished = run_program(words, log);
    std::ifstream in(report);
    long kib = 0;
    if (!succeeded(finished) || !(in >> kib)) return std::nullopt;
    return kib;
}

// gaugehost run with these words (after its own path) to its end, timed
// at every iteration, then once more under GNU time for its peak memory.
void run_gaugehost(benchmark::State& state, const std::string& name,
                   const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {(inputs.programs / "gaugehost").string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::string log =
        (std::filesystem::temp_directory_path() / ("tarvane-bench-" + name + ".log")).string();
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        Finished finished = run_program(words, log);
        auto end = std::chrono::steady_clock::now();
        if (!succeeded(finished)) {
            state.SkipWithError(("gaugehost failed on the " + name + " run; see " + log).c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    std::optional<long> peak_kib = peak_kib_of(words, log);
    if (!peak_kib) {
        state.SkipWithError(("/usr/bin/time could not measure gaugehost's peak memory; see " + log).c_str());
        return;
    }
    state.counters["peak_kib"] = double(*peak_kib);
}

void start_up(benchmark::State& state) {
    run_gaugehost(state, "start", {start_up_script().string()});
}

// --- Panels of thousands of gauges ----------------------------------------------

// A panel of `windows` windows, each a grid of `columns` x `rows`
// Airspeed gauges of `side` x `side` pixels, written as a panel designer
// would, into a folder of its own under the temporary directory.
std::filesystem::path airspeed_panel(const std::string& name, int windows, int columns, int rows,
                                     int side) {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tarvane-bench-" + name);
    std::filesystem::create_directories(folder);
    std::filesystem::path path = folder / "panel.cfg";
    std::ofstream config(path, std::ios::binary);
    for (int window = 0; window < windows; ++window) {
        config << "[Window" << (window < 10 ? "0" : "") << window << "]\r\n"
               << "size_mm=" << columns * side << "," << rows * side << "\r\n"
               << "ident=" << 10000 + window << "\r\n";
        for (int gauge = 0; gauge < columns * rows; ++gauge)
            config << "gauge" << (gauge < 10 ? "0" : "") << gauge << "=Tarvane!Airspeed, "
                   << gauge % columns * side << ", " << gauge / columns * side << ", " << side
                   << ", " << side << "\r\n";
        config << "\r\n";
    }
    if (!config.flush()) throw HostError("cannot write " + path.string());
    return path;
}

// 1,000 gauges of 100 x 100 pixels in a window of 4000 x 2500; 10,000 in
// 100 windows of 1000 x 1000.
std::filesystem::path full_window() {
    static const std::filesystem::path path = airspeed_panel("full-window", 1, 40, 25, 100);
    return path;
}

std::filesystem::path large_panel() {
    static const std::filesystem::path path = airspeed_panel("large-panel", 100, 10, 10, 100);
    return path;
}

std::string picture_of(const std::filesystem::path& panel) {
    return (panel.parent_path() / "window.png").string();
}

void full_window_draw(benchmark::State& state) {
    run_gaugehost(state, "full-window", {"panel", full_window().string(), "-o",
                                         picture_of(full_window())});
}

void large_panel_draw(benchmark::State& state) {
    run_gaugehost(state, "large-panel", {"panel", large_panel().string(), "-o",
                                         picture_of(large_panel())});
}

void large_panel_list(benchmark::State& state) {
    run_gaugehost(state, "large-list", {"panel", large_panel().string(), "--list"});
}

BENCHMARK(full_update);
BENCHMARK(gauge_render)->MeasureProcessCPUTime();
BENCHMARK(gauge_copy)->MeasureProcessCPUTime();
BENCHMARK(window_render)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(window_render_flying)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(window_render_changed)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(window_load)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(window_copy)->MeasureProcessCPUTime();
BENCHMARK(start_up)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(full_window_draw)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(large_panel_draw)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(large_panel_list)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- Instructions under callgrind -----------------------------------------------

struct Instructions {
    double module;  // per update
    double total;
};

// One line of callgrind_annotate's per-function list: "N  FILE:FUNCTION
// [OBJECT]". The object is missing on the lines of code inlined from
// another file (callgrind's fi= and fe= records); such code belongs to the
// object its function is named with on its other lines.
struct FunctionCost {
    double count;
    std::string function;
    std::string object;  // empty when the line names none
};

std::vector<FunctionCost> function_costs(std::istream& lines, double& program_total) {
    static const std::regex cost_line(R"(^\s*([0-9,]+)\s+(\S.*)$)");
    static const std::regex object_suffix(R"(^(.*) \[(/[^\]]*)\]$)");
    std::vector<FunctionCost> costs;
    program_total = -1;
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_match(line, match, cost_line)) continue;
        std::string digits = match[1];
        std::erase(digits, ',');
        std::string name = match[2];
        if (name == "PROGRAM TOTALS") {
            program_total = std::stod(digits);
            continue;
        }
        FunctionCost cost{std::stod(digits), name, ""};
        if (std::regex_match(name, match, object_suffix)) {
            cost.function = match[1];
            cost.object = match[2];
        }
        cost.function = cost.function.substr(cost.function.find(':') + 1);
        costs.push_back(cost);
    }
    return costs;
}

// The object of every function named with one; a function named with two
// is left out, as nothing can tell which one its inlined code is in.
std::map<std::string, std::string> objects_of(const std::vector<FunctionCost>& costs) {
    std::map<std::string, std::string> objects;
    std::set<std::string> ambiguous;
    for (const FunctionCost& cost : costs) {
        if (cost.object.empty()) continue;
        auto [at, added] = objects.emplace(cost.function, cost.object);
        if (!added && at->second != cost.object) ambiguous.insert(cost.function);
    }
    for (const std::string& function : ambiguous) objects.erase(function);
    return objects;
}

// The update driver under callgrind, its instructions summed by object from
// callgrind_annotate's list: the module's and everyone's, per update.
Instructions count_instructions() {
    std::filesystem::path temp = std::filesystem::temp_directory_path();
    std::string out = (temp / "tarvane-bench.callgrind").string();
    std::string log = (temp / "tarvane-bench.valgrind.log").string();
    Finished run = run_program({"valgrind", "--tool=callgrind", "--instr-atstart=no",
                                "--callgrind-out-file=" + out,
                                (inputs.programs / "tarvane-update-driver").string(), inputs.flight,
                                std::to_string(counted_updates)},
                               log);
    if (!succeeded(run)) throw HostError("the update driver failed under callgrind; see " + log);
    std::string annotated = (temp / "tarvane-bench.annotated").string();
    if (!succeeded(run_program({"callgrind_annotate", "--threshold=100", "--inclusive=no",
                                "--show-percs=no", "--auto=no", out},
                               annotated)))
        throw HostError("callgrind_annotate failed on " + out + "; see " + annotated);
    std::ifstream lines(annotated);
    double program_total = 0;
    std::vector<FunctionCost> costs = function_costs(lines, program_total);
    std::map<std::string, std::string> objects = objects_of(costs);
    double module = 0, total = 0;
    for (const FunctionCost& cost : costs) {
        std::string object = cost.object;
        if (object.empty()) {
            auto found = objects.find(cost.function);
            if (found == objects.end())
                throw HostError(annotated + ": no single object holds " + cost.function);
            object = found->second;
        }
        total += cost.count;
        if (object.ends_with(std::string("/") + module_file)) module += cost.count;
    }
    if (program_total <= 0 || total != program_total)
        throw HostError(annotated + ": the functions' instructions do not add up to the "
                        "program's total");
    return {module / counted_updates, total / counted_updates};
}

// --- The table ------------------------------------------------------------------

// Each run's seconds per iteration (CPU time where it is measured, else
// real time) and its counters, by name.
class Collector : public benchmark::BenchmarkReporter {
public:
    struct Figure {
        double seconds;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Figure> figures;
    std::vector<std::string> errors;

    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            std::string name = run.run_name.function_name;
            if (run.error_occurred) {
                errors.push_back(name + ": " + run.error_message);
                continue;
            }
            double iterations = double(run.iterations);
            bool manual = run.run_name.str().find("manual_time") != std::string::npos;
            double seconds = (manual || name == "full_update" ? run.real_accumulated_time
                                                              : run.cpu_accumulated_time) /
                             iterations;
            Figure& figure = figures[name];
            figure.seconds = seconds;
            for (const auto& [counter, value] : run.counters) figure.counters[counter] = value;
        }
    }
};

std::string number(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string digits = text;
    size_t point = digits.find('.');
    size_t end = point == std::string::npos ? digits.size() : point;
    for (size_t at = end; at > 3 && digits[at - 4] != '-'; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

// "met, 3.1 x room", "missed by 40 %" or "" when there is no target.
std::string verdict_at_most(double value, double target) {
    if (value <= target)
        return value > 0 ? "met, " + number(target / value, 1) + " x room" : "met";
    return "MISSED by " + number((value / target - 1) * 100, 0) + " %";
}

std::string verdict_at_least(double value, double target) {
    if (value >= target) return "met, " + number(value / target, 1) + " x room";
    return "MISSED by " + number((1 - value / target) * 100, 0) + " %";
}

std::string verdict_none(double allocations) {
    return allocations == 0 ? "met" : "MISSED";
}

struct Row {
    std::string figure, measured, target, verdict;
};

void print_table(const std::vector<Row>& rows) {
    size_t widths[4] = {6, 8, 6, 7};
    for (const Row& row : rows) {
        widths[0] = std::max(widths[0], row.figure.size());
        widths[1] = std::max(widths[1], row.measured.size());
        widths[2] = std::max(widths[2], row.target.size());
    }
    widths[3] = 7;
    for (const Row& row : rows) widths[3] = std::max(widths[3], row.verdict.size());
    // A Markdown table, as docs/benchmarks.md quotes it.
    auto line = [&](const Row& row) {
        std::printf("| %-*s | %*s | %-*s | %-*s |\n", int(widths[0]), row.figure.c_str(),
                    int(widths[1]), row.measured.c_str(), int(widths[2]), row.target.c_str(),
                    int(widths[3]), row.verdict.c_str());
    };
    line({"figure", "measured", "target", "verdict"});
    std::printf("|%s|%s:|%s|%s|\n", std::string(widths[0] + 2, '-').c_str(),
                std::string(widths[1] + 1, '-').c_str(), std::string(widths[2] + 2, '-').c_str(),
                std::string(widths[3] + 2, '-').c_str());
    for (const Row& row : rows) line(row);
}

std::string cpu_model() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);)
        if (line.starts_with("model name")) return line.substr(line.find(':') + 2);
    return "unknown CPU";
}

// gaugehost panel's time and peak memory on the panels of thousands of
// gauges, against their targets.
std::vector<Row> large_panel_rows(const std::map<std::string, Collector::Figure>& f) {
    auto peak_mib = [&](const char* name) { return f.at(name).counters.at("peak_kib") / 1024; };
    double full_s = f.at("full_window_draw").seconds;
    double full_mib = peak_mib("full_window_draw");
    double large_s = f.at("large_panel_draw").seconds;
    double large_mib = peak_mib("large_panel_draw");
    double list_ms = f.at("large_panel_list").seconds * 1000;
    const std::string full = "gaugehost panel, 1 window of 1,000 Airspeed gauges: ";
    const std::string large = "gaugehost panel, 10,000 Airspeed gauges in 100 windows: ";
    return {
        {full + "drawn", number(full_s, 2) + " s", "< 2 s",
         verdict_at_most(full_s, full_window_seconds_target)},
        {full + "peak memory", number(full_mib, 1) + " MiB", "<= 150 MiB",
         verdict_at_most(full_mib, full_window_peak_mib_target)},
        {large + "one window drawn", number(large_s, 2) + " s", "< 10 s",
         verdict_at_most(large_s, large_panel_seconds_target)},
        {large + "peak memory", number(large_mib, 1) + " MiB", "<= 400 MiB",
         verdict_at_most(large_mib, large_panel_peak_mib_target)},
        {large + "--list", number(list_ms, 1) + " ms", "< 500 ms",
         verdict_at_most(list_ms, large_list_seconds_target * 1000)},
    };
}

// The table needs every benchmark's figure; the instructions are counted
// only once they are all there.
int report(const Collector& collected) {
    const auto& f = collected.figures;
    for (const char* name : {"full_update", "gauge_render", "gauge_copy", "window_render",
                             "window_render_flying", "window_render_changed", "window_load",
                             "window_copy", "start_up", "full_window_draw", "large_panel_draw",
                             "large_panel_list"})
        if (!f.count(name)) {
            std::cerr << "tarvane-bench: no figure for " << name
                      << " (a --benchmark_filter leaves out what the table needs)\n";
            return status_failure;
        }
    Instructions instructions = count_instructions();
    const auto& update = f.at("full_update");
    double gauges = update.counters.at("gauges");
    double host_allocations =
        update.counters.at("allocations") - update.counters.at("module_allocations");
    double gauge_fps = 1 / f.at("gauge_render").seconds;
    double window_fps = 1 / f.at("window_render").seconds;
    double flying_fps = 1 / f.at("window_render_flying").seconds;
    const auto& flying_counts = f.at("window_render_flying").counters;
    double drawing_allocations = flying_counts.at("drawing_allocations");
    double flying_allocations = flying_counts.at("allocations") - drawing_allocations;
    double changed_fps = 1 / f.at("window_render_changed").seconds;
    double start_ms = f.at("start_up").seconds * 1000;
    double peak_mib = f.at("start_up").counters.at("peak_kib") / 1024;
    std::string update_name = "full update, " + number(gauges, 0) + " gauges: ";
    std::string window_pixels = number(f.at("window_copy").counters.at("pixels"), 0);
    std::vector<Row> rows = {
        {update_name + "time", number(update.seconds * 1e6, 2) + " us", "", ""},
        {update_name + "module instructions", number(instructions.module, 0), "<= 5,000",
         verdict_at_most(instructions.module, module_instructions_target)},
        {update_name + "host instructions", number(instructions.total - instructions.module, 0),
         "", ""},
        {update_name + "module + host instructions", number(instructions.total, 0), "<= 20,000",
         verdict_at_most(instructions.total, update_instructions_target)},
        {update_name + "module heap allocations", number(update.counters.at("module_allocations"), 2),
         "0", verdict_none(update.counters.at("module_allocations"))},
        {update_name + "host heap allocations", number(host_allocations, 2), "0",
         verdict_none(host_allocations)},
        {std::string("gauge render, ") + drawn_gauge + ": frames/s, one core",
         number(gauge_fps, 0), "", ""},
        {std::string("gauge render, ") + drawn_gauge + ": time / plain copy",
         number(f.at("gauge_render").seconds / f.at("gauge_copy").seconds, 0) + " x", "", ""},
        {std::string("window render, ") + drawn_window + " (" + window_pixels +
             " px), nothing changed: frames/s, one core",
         number(window_fps, 1), "", ""},
        {std::string("window render, ") + drawn_window + ", nothing changed: time / plain copy",
         number(f.at("window_render").seconds / f.at("window_copy").seconds, 0) + " x", "", ""},
        {std::string("window render, ") + drawn_window + ", the turn flown on: frames/s",
         number(flying_fps, 1), "", ""},
        {std::string("window render, ") + drawn_window +
             ", the turn flown on: heap allocations a frame, host",
         number(flying_allocations, 2), "0", verdict_none(flying_allocations)},
        {std::string("window render, ") + drawn_window +
             ", the turn flown on: heap allocations a frame, cairo and pixman",
         number(drawing_allocations, 2), "", ""},
        {std::string("window render, ") + drawn_window + ", every gauge changed: frames/s",
         number(changed_fps, 1), ">= 120", verdict_at_least(changed_fps, window_fps_target)},
        {std::string("window load, ") + drawn_window + ": every gauge installed, one update",
         number(f.at("window_load").seconds * 1000, 1) + " ms", "", ""},
        {"gaugehost start-up to first update", number(start_ms, 1) + " ms", "< 100 ms",
         verdict_at_most(start_ms, start_up_ms_target)},
        {"gaugehost peak memory", number(peak_mib, 1) + " MiB", "", ""},
    };
    for (const Row& row : large_panel_rows(f)) rows.push_back(row);
    std::printf("tarvane-bench on %s, %u CPUs online, one core used\n", cpu_model().c_str(),
                std::thread::hardware_concurrency());
    print_table(rows);
    return status_done;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc != 3) {
        std::cerr << "usage: tarvane-bench PANEL.cfg FLIGHT.gsc [--benchmark_... options]\n";
        return status_bad;
    }
    inputs = {argv[1], argv[2],
              std::filesystem::read_symlink("/proc/self/exe").parent_path()};
    try {
        Collector collected;
        benchmark::RunSpecifiedBenchmarks(&collected);
        for (const std::string& error : collected.errors)
            std::cerr << "tarvane-bench: " << error << "\n";
        if (!collected.errors.empty()) return status_failure;
        return report(collected);
    } catch (const HostError& error) {
        std::cerr << "tarvane-bench: " << error.what() << "\n";
        return status_failure;
    }
}
