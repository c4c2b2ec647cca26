/*
 * Builds a WAVE file in memory from chunks. The chunk functions return a tag and a body, and
 * riff_wave adds the outer sizes and padding while joining them. The caller must give format_chunk
 * and data_chunk the same bit depth, since neither sees the other's.
 */
#include "resources/wave.h"

#include <algorithm>
#include <cmath>

constexpr uint16_t wave_format_pcm = 1;

Chunk format_chunk(int bits, FormatSize size) {
    // At 16 bits a sample takes 2 bytes and a second 44100; at 8 bits, 1 and 22050.
    uint32_t block_align = bits / 8;  // one channel
    Chunk chunk{"fmt ", {}};
    put_u16(chunk.body, wave_format_pcm);
    put_u16(chunk.body, 1);
    put_u32(chunk.body, sample_rate);
    put_u32(chunk.body, sample_rate * block_align);
    put_u16(chunk.body, block_align);
    put_u16(chunk.body, bits);
    if (size == FormatSize::extended)
        put_u16(chunk.body, 0);  // no extra format bytes
    return chunk;
}

Chunk data_chunk(const std::vector<double>& samples, int bits) {
    Chunk chunk{"data", {}};
    for (double sample : samples) {
        // Clamping keeps the scaled value in range: 16-bit samples span -32767 to 32767, 8-bit
        // ones 1 to 255.
        double clamped = std::clamp(sample, -1.0, 1.0);
        if (bits == 16)
            put_u16(chunk.body, uint16_t(int16_t(std::lround(clamped * 32767))));
        else
            chunk.body.push_back(uint8_t(std::lround(128 + clamped * 127)));
    }
    return chunk;
}

Chunk fact_chunk(uint32_t samples) {
    Chunk chunk{"fact", {}};
    put_u32(chunk.body, samples);
    return chunk;
}

// Each text is stored with its terminating zero, padded to an even length.
Chunk info_list_chunk(const std::vector<std::pair<const char*, std::string>>& entries) {
    Chunk chunk{"LIST", {}};
    put_chars(chunk.body, "INFO", 4);
    for (const auto& [id, text] : entries) {
        put_chars(chunk.body, id, 4);
        // The size counts the terminating zero but not the padding: "ab" records 3 and takes 4
        // bytes.
        put_u32(chunk.body, text.size() + 1);
        put_chars(chunk.body, text.c_str(), text.size() + 1);
        if (chunk.body.size() % 2)
            chunk.body.push_back(0);
    }
    return chunk;
}

Bytes riff_wave(const std::vector<Chunk>& chunks) {
    Bytes body;
    put_chars(body, "WAVE", 4);
    for (const Chunk& chunk : chunks) {
        put_chars(body, chunk.tag, 4);
        put_u32(body, chunk.body.size());
        body.insert(body.end(), chunk.body.begin(), chunk.body.end());
        if (chunk.body.size() % 2)
            body.push_back(0);
    }
    Bytes file;
    put_chars(file, "RIFF", 4);
    // Counts "WAVE" and the padded chunks, but not the 8 bytes of tag and size here.
    put_u32(file, body.size());
    file.insert(file.end(), body.begin(), body.end());
    return file;
}
