// RIFF files made in a test, well-formed or not, and a place for bytes that
// ends where an unreadable page begins, so that a read past their end faults.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace sound_bytes {

using Bytes = std::vector<uint8_t>;

inline Bytes operator+(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

inline Bytes u16(uint32_t value) {
    return {uint8_t(value), uint8_t(value >> 8)};
}

inline Bytes u32(uint32_t value) {
    return u16(value & 0xFFFF) + u16(value >> 16);
}

inline Bytes tag(const char (&id)[5]) {
    return Bytes(id, id + 4);
}

// A chunk whose header claims `size`, whatever `body` holds; no pad byte.
inline Bytes claimed_chunk(const char (&id)[5], uint32_t size, const Bytes& body) {
    return tag(id) + u32(size) + body;
}

// A chunk with its true size, padded to an even length.
inline Bytes chunk(const char (&id)[5], const Bytes& body) {
    Bytes bytes = claimed_chunk(id, uint32_t(body.size()), body);
    if (body.size() % 2) bytes.push_back(0);
    return bytes;
}

inline Bytes without_last(Bytes bytes, size_t count) {
    bytes.resize(bytes.size() - count);
    return bytes;
}

inline Bytes riff(const char (&form_type)[5], const Bytes& chunks) {
    return chunk("RIFF", tag(form_type) + chunks);
}

// The 16 bytes of a PCM format.
inline Bytes pcm_format(uint16_t channels, uint32_t rate, uint16_t bits) {
    uint32_t block = channels * bits / 8;
    return u16(1) + u16(channels) + u32(rate) + u32(rate * block) + u16(block) + u16(bits);
}

class GuardedBytes {
public:
    explicit GuardedBytes(const Bytes& bytes) {
        size_t page = size_t(sysconf(_SC_PAGESIZE));
        length_ = (bytes.size() / page + 2) * page;
        void* mapped = mmap(nullptr, length_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) throw std::runtime_error("no memory for guarded bytes");
        base_ = static_cast<uint8_t*>(mapped);
        uint8_t* guard = base_ + length_ - page;
        mprotect(guard, page, PROT_NONE);
        data_ = guard - bytes.size();
        if (!bytes.empty()) std::memcpy(data_, bytes.data(), bytes.size());
        size_ = uint32_t(bytes.size());
    }
    ~GuardedBytes() { munmap(base_, length_); }
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;

    const uint8_t* data() const { return data_; }
    uint32_t size() const { return size_; }

private:
    uint8_t* base_;
    size_t length_;
    uint8_t* data_;
    uint32_t size_;
};

}  // namespace sound_bytes
