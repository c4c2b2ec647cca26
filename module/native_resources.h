// The resources compiled into the native library, as a Windows resource
// section would hold them: a bitmap is a device-independent bitmap without its
// file header, a sound a whole RIFF file. The table is generated with the
// artwork and ends with an entry whose type is null.
#pragma once

#include <cstdint>

struct NativeResource {
    const char* type;         // "BITMAP" or "WAVE"; null ends the table
    uint32_t id;
    const uint8_t* data;
    uint32_t size;
};

extern const NativeResource native_resources[];
