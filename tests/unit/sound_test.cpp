// The sound service over the native stand-in: the host window class the
// program's name gives, loading the module's four sounds, playing once and
// not over a sound still playing, every failing step switching sound off for
// good with nothing leaked, and WAVE files that are not what they should be.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "module/native_hooks.h"
#include "module/sound.h"
#include "sound_bytes.h"

namespace {

NativeHooks& hooks = TarvaneNativeHooks;

double clock_now = 0;
std::vector<uint32_t> started;

double test_clock() {
    return clock_now;
}

void record_start(uint32_t sound_id) {
    started.push_back(sound_id);
}

bool holds_nothing() {
    const NativeHoldings& held = hooks.held;
    return held.resources == 0 && held.memory_files == 0 && held.memory_blocks == 0 &&
           held.devices == 0 && held.buffers == 0;
}

// Sound once off stays off for as long as the module is loaded, and the
// module is linked into this program: each case that may switch it off runs
// in a child process, which starts from this process's state. This process
// never runs one, so every child starts with sound on and nothing held.
template <class Case>
void in_child(Case run_case) {
    std::fflush(stdout);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (!sound_enabled() || !holds_nothing()) {
            ADD_FAILURE() << "a case ran sound outside a child process";
        } else {
            hooks.host_time = test_clock;
            hooks.sound_started = record_start;
            run_case();
        }
        std::fflush(stdout);
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the case failed in its child process (messages above)";
}

// --- Host window ---------------------------------------------------------------

// The rule looks at the program's name alone: not at its drive, its
// directories (even with a dot in them) or its extension.
TEST(SoundHostWindow, ClassFollowsTheProgramsName) {
    struct {
        const char* program;
        const char* window_class;
    } cases[] = {
        {"C:\\Games\\abc2.exe", "MSCFSMAIN"},
        {"D:\\Sims\\Cabd.exe", "MSCFSMAIN"},
        {"C:\\Microsoft Games\\Combat Flight Simulator 2\\CFS2.EXE", "MSCFSMAIN"},
        {"C:abc2", "MSCFSMAIN"},
        {"cabd.exe", "FS98MAIN"},
        {"C:\\Program Files\\ab2d.exe", "FS98MAIN"},
        {"C:\\Program Files\\xy9.exe", "FS98MAIN"},
        {"C:\\Program Files\\Microsoft Games\\Flight Simulator 9\\FS9.EXE", "FS98MAIN"},
        {"C:\\C2\\Co2.d\\fs9.exe", "FS98MAIN"},
        {"C:\\sims/abc.2.exe", "FS98MAIN"},
    };
    char saved[native_file_name_size];
    std::memcpy(saved, hooks.program_file_name, sizeof saved);
    for (const auto& c : cases) {
        std::snprintf(hooks.program_file_name, sizeof hooks.program_file_name, "%s", c.program);
        EXPECT_NE(find_host_window(), nullptr) << c.program;
        EXPECT_STREQ(hooks.window_class, c.window_class) << c.program;
    }
    std::memcpy(hooks.program_file_name, saved, sizeof saved);
}

// --- The module's sounds -------------------------------------------------------

// Each loads to its data size and plays for that many bytes at its rate:
// a request before the end lets it run on, the first at its end starts it
// again.
TEST(SoundLoading, EveryEffectLoadsAndPlaysOnceForItsLength) {
    struct {
        uint32_t id;
        uint32_t data_bytes;
        double seconds;
    } sounds[] = {
        {sound_switch_click, 3828, 3828 / 44100.0},
        {sound_handle, 10304, 10304 / 22050.0},  // a 'LIST' chunk before 'fmt '
        {sound_knob_click, 6014, 6014 / 44100.0},  // a 'LIST' chunk after 'data'
        {sound_warning_horn, 110260, 110260 / 22050.0},  // 18-byte 'fmt ', 'fact'
    };
    for (const auto& sound : sounds) {
        SCOPED_TRACE(sound.id);
        in_child([&] {
            AudioDevice* device = nullptr;
            AudioBuffer* buffer = nullptr;
            ASSERT_EQ(create_device(find_host_window(), &device), 1);
            EXPECT_EQ(load_sound(device, &buffer, sound.id, 0), sound.data_bytes);
            ASSERT_NE(buffer, nullptr);
            clock_now = 10;
            EXPECT_EQ(play_sound(&buffer, 0), 1);
            clock_now = 10 + sound.seconds * 0.99;
            EXPECT_EQ(play_sound(&buffer, 0), 1);
            EXPECT_EQ(started, std::vector<uint32_t>{sound.id});
            clock_now = 10 + sound.seconds;
            EXPECT_EQ(play_sound(&buffer, 0), 1);
            EXPECT_EQ(started, (std::vector<uint32_t>{sound.id, sound.id}));
            EXPECT_TRUE(sound_enabled());
            release_buffer(&buffer);
            release_device(&device);
            EXPECT_EQ(buffer, nullptr);
            EXPECT_EQ(device, nullptr);
            EXPECT_TRUE(holds_nothing());
        });
    }
}

// The gauge keeps one device and one buffer for all its instances.
TEST(SoundLoading, ASecondInstallGivesBackWhatTheFirstMade) {
    in_child([] {
        GaugeSound sound{};
        sound_install(sound, sound_switch_click, 0);
        sound_install(sound, sound_switch_click, 0);
        EXPECT_EQ(hooks.held.devices, 1u);
        EXPECT_EQ(hooks.held.buffers, 1u);
        sound_play(sound);
        EXPECT_EQ(started, std::vector<uint32_t>{sound_switch_click});
        sound_release(sound);
        EXPECT_TRUE(holds_nothing());
    });
}

// --- Failures ------------------------------------------------------------------

// Each step in turn fails: sound goes off, the call gives 0, its place is
// empty, nothing is left held, and once the step works again sound stays
// off: loads give 0 and plays start nothing.
TEST(SoundFailures, EveryFailingStepSwitchesSoundOffForGood) {
    enum class Fails { create, load, play };
    struct {
        AudioStep step;
        Fails fails;
    } cases[] = {
        {audio_step_device, Fails::create},   {audio_step_cooperative, Fails::create},
        {audio_step_resource, Fails::load},   {audio_step_memfile, Fails::load},
        {audio_step_memory, Fails::load},     {audio_step_buffer, Fails::load},
        {audio_step_lock, Fails::load},       {audio_step_play, Fails::play},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        in_child([&] {
            hooks.failing_steps = c.step;
            AudioDevice* device = nullptr;
            AudioBuffer* buffer = nullptr;
            EXPECT_EQ(create_device(find_host_window(), &device), c.fails == Fails::create ? 0 : 1);
            EXPECT_EQ(device == nullptr, c.fails == Fails::create);
            EXPECT_EQ(load_sound(device, &buffer, sound_switch_click, 0),
                      c.fails == Fails::play ? 3828u : 0u);
            EXPECT_EQ(play_sound(&buffer, 0), 0);
            EXPECT_EQ(buffer, nullptr);
            EXPECT_FALSE(sound_enabled());
            EXPECT_TRUE(started.empty());

            hooks.failing_steps = 0;
            release_device(&device);
            EXPECT_EQ(create_device(find_host_window(), &device), 1);
            EXPECT_EQ(load_sound(device, &buffer, sound_switch_click, 0), 0u);
            EXPECT_EQ(play_sound(&buffer, 0), 0);
            EXPECT_TRUE(started.empty());
            release_device(&device);
            EXPECT_TRUE(holds_nothing());
        });
    }
}

// A gauge whose sound loaded and played falls silent with the first failure
// anywhere else, and still gives its objects back at its kill.
TEST(SoundFailures, TheFirstFailureSilencesGaugesLoadedBefore) {
    in_child([] {
        GaugeSound switch_click{}, radio_click{};
        sound_install(switch_click, sound_switch_click, 0);
        sound_play(switch_click);
        EXPECT_EQ(started, std::vector<uint32_t>{sound_switch_click});

        hooks.failing_steps = audio_step_buffer;
        sound_install(radio_click, sound_knob_click, 0);
        hooks.failing_steps = 0;
        EXPECT_FALSE(sound_enabled());

        clock_now = 60;
        sound_play(switch_click);
        EXPECT_EQ(play_sound(&switch_click.buffer, 0), 0);
        EXPECT_EQ(started, std::vector<uint32_t>{sound_switch_click});
        EXPECT_NE(switch_click.buffer, nullptr);
        sound_release(switch_click);
        sound_release(radio_click);
        EXPECT_TRUE(holds_nothing());
    });
}

// --- WAVE files that are not what they should be -------------------------------

// Loading stops at the first thing wrong and switches sound off, whatever
// the bytes claim; a well-made file of another layout loads. The bytes end
// where an unreadable page begins, so a read past them faults.
TEST(SoundFailures, WaveFilesLoadOnlyWhenWellMade) {
    using namespace sound_bytes;
    Bytes format = pcm_format(1, 22050, 16);
    Bytes data = chunk("data", Bytes(100, 0x40));
    struct {
        const char* what;
        Bytes file;
        uint32_t loaded;      // data bytes, or 0 for a refused file
    } cases[] = {
        {"a plain file", riff("WAVE", chunk("fmt ", format) + data), 100},
        {"odd chunks and their pad bytes before 'fmt '",
         riff("WAVE", chunk("JUNK", Bytes(3, 1)) + chunk("LIST", Bytes(5, 2)) + chunk("fmt ", format) +
                          data),
         100},
        {"an 18-byte 'fmt ' and a 'fact'",
         riff("WAVE", chunk("fmt ", format + Bytes{0, 0}) + chunk("fact", u32(50)) + data), 100},
        {"no RIFF header", chunk("RIFX", Bytes(4, 0)), 0},
        {"another form type", riff("AVI ", chunk("fmt ", format) + data), 0},
        {"no 'fmt '", riff("WAVE", data), 0},
        {"'data' before 'fmt '", riff("WAVE", data + chunk("fmt ", format)), 0},
        // Read on, the next chunk's id would give the format 16 bits a sample.
        {"a 'fmt ' too short for the format",
         riff("WAVE", chunk("fmt ", without_last(format, 2)) + chunk("\x10\0id", {}) + data), 0},
        {"a 'fmt ' cut off by the file's end", without_last(riff("WAVE", chunk("fmt ", format)), 6), 0},
        {"no 'data'", riff("WAVE", chunk("fmt ", format)), 0},
        {"a 'data' longer than the file", riff("WAVE", chunk("fmt ", format) + claimed_chunk("data", 5000, Bytes(100, 0x40))), 0},
        {"an empty 'data'", riff("WAVE", chunk("fmt ", format) + chunk("data", {})), 0},
        {"a format no device plays",
         riff("WAVE", chunk("fmt ", pcm_format(1, 22050, 12)) + data), 0},
        {"a chunk size that wraps a 32-bit offset",
         riff("WAVE", claimed_chunk("JUNK", 0xFFFFFFF8, {}) + chunk("fmt ", format) + data), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        in_child([&] {
            GuardedBytes file(c.file);
            NativeResource table[] = {{"WAVE", sound_switch_click, file.data(), file.size()},
                                      {nullptr, 0, nullptr, 0}};
            hooks.resources = table;
            AudioDevice* device = nullptr;
            AudioBuffer* buffer = nullptr;
            create_device(find_host_window(), &device);
            EXPECT_EQ(load_sound(device, &buffer, sound_switch_click, 0), c.loaded);
            EXPECT_EQ(sound_enabled(), c.loaded != 0);
            EXPECT_EQ(buffer != nullptr, c.loaded != 0);
            release_buffer(&buffer);
            release_device(&device);
            EXPECT_TRUE(holds_nothing());
        });
    }
}

TEST(SoundFailures, AMissingResourceSwitchesSoundOff) {
    in_child([] {
        NativeResource table[] = {{nullptr, 0, nullptr, 0}};
        hooks.resources = table;
        GaugeSound sound{};
        sound_install(sound, sound_switch_click, 0);
        EXPECT_EQ(sound.buffer, nullptr);
        EXPECT_FALSE(sound_enabled());
        sound_release(sound);
        EXPECT_TRUE(holds_nothing());
    });
}

}  // namespace
