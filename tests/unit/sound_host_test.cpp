// The host's audio side against the native library itself, loaded as
// gaugehost loads it: the program file name it gives the module and the
// window class it reads back, and faults that add up, clear and outlive a
// reload. (The scenarios run on both builds, and only the native one sees
// window classes.)
#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "host/loader.h"
#include "host/script.h"
#include "module/native_hooks.h"

namespace {

class SoundHost : public testing::Test {
protected:
    SoundHost() {
        library.emplace(default_module_path());
        host.attach(library->binding());
    }

    // What the script printed, then "status N" and the error if it stopped.
    std::string run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream errors;
        auto reload = [&] {
            library->unload();
            library.reset();
            library.emplace(default_module_path());
            return library->binding();
        };
        int status = run_script(host, in, "t.gsc", events, errors, reload);
        std::string out = events.str();
        events.str("");
        if (status != 0) out += "status " + std::to_string(status) + "\n" + errors.str();
        return out;
    }

    uint32_t failing_steps() { return library->binding().native_hooks->failing_steps; }

    std::optional<ModuleLibrary> library;
    std::ostringstream events;
    PanelHost host{events};
};

TEST_F(SoundHost, TheModuleLooksUpTheClassOfTheProgramItWasLoadedBy) {
    EXPECT_EQ(run("windowclass\n"
                  "install Panel_Lights_Switch\n"
                  "windowclass\n"
                  "exe C:\\Microsoft Games\\Combat Flight Simulator 2\\CFS2.EXE  \n"
                  "windowclass\n"
                  "reinstall Panel_Lights_Switch\n"
                  "windowclass\n"
                  "reload\n"
                  "windowclass\n"
                  "install Panel_Lights_Switch\n"
                  "windowclass\n"),
              "windowclass -> none\n"
              "windowclass -> \"FS98MAIN\"\n"
              "windowclass -> \"FS98MAIN\"\n"
              "windowclass -> \"MSCFSMAIN\"\n"
              "windowclass -> none\n"
              "windowclass -> \"MSCFSMAIN\"\n");
    EXPECT_STREQ(library->binding().native_hooks->program_file_name,
                 "C:\\Microsoft Games\\Combat Flight Simulator 2\\CFS2.EXE");
}

TEST_F(SoundHost, FaultsAddUpClearAndOutliveAReload) {
    run("fault memory\nfault lock\nreload\n");
    EXPECT_EQ(failing_steps(), uint32_t(audio_step_memory | audio_step_lock));
    run("fault none\n");
    EXPECT_EQ(failing_steps(), 0u);
    run("fault play\nfault play\nreload\n");
    EXPECT_EQ(failing_steps(), uint32_t(audio_step_play));
}

TEST_F(SoundHost, BadAudioLinesStopTheScript) {
    EXPECT_EQ(run("fault\n"),
              "status 2\ngaugehost: t.gsc:1: wrong number of words; usage: fault "
              "device|cooperative|resource|memfile|memory|buffer|lock|play|none\n");
    EXPECT_EQ(run("fault play lock\n"),
              "status 2\ngaugehost: t.gsc:1: wrong number of words; usage: fault "
              "device|cooperative|resource|memfile|memory|buffer|lock|play|none\n");
    EXPECT_EQ(run("exe " + std::string(native_file_name_size, 'x') + "\n"),
              "status 2\ngaugehost: t.gsc:1: program file name of 260 characters; the module "
              "takes at most 259\n");
    EXPECT_EQ(run("windowclass now\n"),
              "status 2\ngaugehost: t.gsc:1: wrong number of words; usage: windowclass\n");
}

}  // namespace
