// WAVE files: a RIFF file of form type 'WAVE' holding its chunks in the order
// given, each padded to an even length. The sounds are PCM, one channel.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "resources/bytes.h"

constexpr uint32_t sample_rate = 22050;  // samples per second

struct Chunk {
    const char* tag;  // four characters
    Bytes body;
};

enum class FormatSize { plain, extended };  // 16 bytes, or 18 with cbSize 0

Chunk format_chunk(int bits, FormatSize size);

// Samples in [-1, 1] as 16-bit signed or 8-bit unsigned (128 is silence).
Chunk data_chunk(const std::vector<double>& samples, int bits);

// The sample count, as the 'fact' chunk holds it.
Chunk fact_chunk(uint32_t samples);

// A 'LIST' chunk of list type 'INFO': (four-character id, text) pairs.
Chunk info_list_chunk(const std::vector<std::pair<const char*, std::string>>& entries);

Bytes riff_wave(const std::vector<Chunk>& chunks);
