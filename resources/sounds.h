// The module's four sounds, synthesized: the same bytes on every run.
//   10  switch click, 16-bit, 3828 data bytes, chunks fmt, data
//   20  handle pulled and latched, 8-bit, 10304 data bytes, chunks LIST, fmt, data
//   30  knob detent click, 16-bit, 6014 data bytes, chunks fmt, data, LIST
//   40  warning horn, 8-bit, 110260 data bytes, chunks fmt (18 bytes), fact, data
#pragma once

#include <cstdint>
#include <vector>

#include "resources/bytes.h"

struct Sound {
    uint32_t id;
    Bytes file;  // the whole RIFF file
};

std::vector<Sound> synthesize_sounds();
