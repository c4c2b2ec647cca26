// The native back end's memory RIFF reader: chunks found by id with others
// and their pad bytes skipped, searches kept inside the parent chunk, and
// bytes that claim more than they hold never read past their end (they lie
// just before an unreadable page).
#include <gtest/gtest.h>

#include "module/platform.h"
#include "sound_bytes.h"

namespace {

using namespace sound_bytes;

constexpr uint32_t wave = riff_id("WAVE");
constexpr uint32_t format = riff_id("fmt ");
constexpr uint32_t data = riff_id("data");

class Riff {
public:
    explicit Riff(const Bytes& bytes) : bytes_(bytes), file_(riff_open_memory(bytes_.data(), bytes_.size())) {}
    ~Riff() { riff_close(file_); }
    MemoryFile* operator*() const { return file_; }

private:
    GuardedBytes bytes_;
    MemoryFile* file_;
};

TEST(SoundRiff, FindsChunksByIdSkippingOthersAndTheirPadBytes) {
    Bytes samples = {1, 2, 3, 4, 5, 6, 7};
    Riff file(chunk("JUNK", Bytes(3, 9)) +
              riff("WAVE", chunk("LIST", Bytes(5, 8)) + chunk("fmt ", pcm_format(1, 22050, 8)) +
                               chunk("data", samples) + chunk("LIST", Bytes(2, 8))));
    RiffChunk riff{}, chunk{};
    ASSERT_TRUE(riff_descend_form(*file, wave, &riff));
    EXPECT_EQ(riff.id, riff_id("RIFF"));
    EXPECT_EQ(riff.form_type, wave);
    EXPECT_EQ(riff.data_offset, 12u + 8u);

    ASSERT_TRUE(riff_find_chunk(*file, riff, format, &chunk));
    EXPECT_EQ(chunk.size, 16u);
    EXPECT_EQ(chunk.data_offset, 24u + 14u + 8u);
    Bytes read(16);
    ASSERT_TRUE(riff_read(*file, read.data(), 16));
    EXPECT_EQ(read, pcm_format(1, 22050, 8));
    ASSERT_TRUE(riff_ascend(*file, chunk));

    ASSERT_TRUE(riff_find_chunk(*file, riff, data, &chunk));
    EXPECT_EQ(chunk.size, 7u);
    read.resize(7);
    ASSERT_TRUE(riff_read(*file, read.data(), 7));
    EXPECT_EQ(read, samples);
}

TEST(SoundRiff, SearchesStayInsideTheParent) {
    Riff file(riff("WAVE", chunk("fmt ", pcm_format(1, 22050, 8))) + chunk("data", Bytes(4, 0)));
    RiffChunk riff{}, chunk{};
    ASSERT_TRUE(riff_descend_form(*file, wave, &riff));
    EXPECT_FALSE(riff_find_chunk(*file, riff, data, &chunk));
    EXPECT_FALSE(riff_descend_form(*file, riff_id("AVI "), &riff));
}

TEST(SoundRiff, TruncatedHeadersAreNotFound) {
    struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"an empty file", {}},
        {"a RIFF header cut short", Bytes{'R', 'I', 'F', 'F', 40, 0, 0}},
        {"a RIFF chunk too short for its form type", chunk("RIFF", Bytes{'W', 'A'})},
        {"a form type cut short by the file's end", claimed_chunk("RIFF", 40, Bytes{'W', 'A', 'V'})},
        {"a chunk header cut short", claimed_chunk("RIFF", 40, tag("WAVE") + tag("fmt ") + Bytes{16, 0})},
        {"a skipped chunk that claims the rest of the address space",
         riff("WAVE", claimed_chunk("LIST", 0xFFFFFFF8, tag("fmt ") + u32(16)))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Riff file(c.bytes);
        RiffChunk riff{}, chunk{};
        if (riff_descend_form(*file, wave, &riff)) {
            EXPECT_FALSE(riff_find_chunk(*file, riff, format, &chunk));
        }
    }
}

// A chunk that claims more bytes than the file holds is found, but neither
// read nor left beyond the file's end; what the file does hold reads.
TEST(SoundRiff, SizesPastTheEndAreNeverReadThere) {
    Riff file(claimed_chunk("RIFF", 0xFFFFFFF0, tag("WAVE") + claimed_chunk("data", 1000, Bytes(10, 7))));
    RiffChunk riff{}, chunk{};
    ASSERT_TRUE(riff_descend_form(*file, wave, &riff));
    ASSERT_TRUE(riff_find_chunk(*file, riff, data, &chunk));
    EXPECT_EQ(chunk.size, 1000u);
    Bytes read(1000);
    EXPECT_FALSE(riff_read(*file, read.data(), 1000));
    EXPECT_FALSE(riff_read(*file, read.data(), 11));
    EXPECT_FALSE(riff_ascend(*file, chunk));
    ASSERT_TRUE(riff_read(*file, read.data(), 10));
    EXPECT_EQ(Bytes(read.begin(), read.begin() + 10), Bytes(10, 7));
    EXPECT_FALSE(riff_read(*file, read.data(), 1));
}

// The last chunk of a file may end on an odd byte without its pad.
TEST(SoundRiff, AscendsFromAnUnpaddedLastChunk) {
    Riff file(claimed_chunk("RIFF", 4 + 8 + 3, tag("WAVE") + claimed_chunk("data", 3, Bytes(3, 5))));
    RiffChunk riff{}, chunk{};
    ASSERT_TRUE(riff_descend_form(*file, wave, &riff));
    ASSERT_TRUE(riff_find_chunk(*file, riff, data, &chunk));
    EXPECT_TRUE(riff_ascend(*file, chunk));
    uint8_t byte = 0;
    EXPECT_FALSE(riff_read(*file, &byte, 1));
}

}  // namespace
