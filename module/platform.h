// The narrow platform interface below the module's sound service: resources,
// a memory RIFF file, an audio device with its buffers, the host window and
// the loading program's file name. The Windows back end (platform_win32.cpp)
// is a thin layer over the real system; the portable one (platform_native.cpp)
// is our own stand-in that a host can observe and make fail.
#pragma once

#include <cstdint>

using HostWindow = void*;     // the simulator's main window, or null
struct AudioDevice;
struct AudioBuffer;
