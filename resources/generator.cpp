// artgen: draws the module's pictures, synthesizes its sounds and writes them
// out as the module's resources.
//
//   artgen [--png DIR] OUTDIR
//   artgen --panel DIR
//
// OUTDIR receives bitmap_ID.bmp and sound_ID.wav for every resource, the
// resource script resources.rc that the Windows DLL is built with and
// native_resources.cpp, the table the native library carries them in. With
// --png, DIR receives bitmap_ID.png as well: each picture as the module
// shows it, transparent where the simulator would show through. With
// --panel, DIR receives the example panel's background bitmaps under the
// file names its panel.cfg gives them; OUTDIR may then be left out.
// Any fault stops it with a message and exit status 1; the output is the
// same bytes on every run.

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "host/exit_status.h"
#include "resources/art.h"
#include "resources/art_panel.h"
#include "resources/dib.h"
#include "resources/quantize.h"
#include "resources/raster.h"
#include "resources/resource_sources.h"
#include "resources/sounds.h"

namespace fs = std::filesystem;

[[noreturn]] static void fail(const std::string& message) {
    std::fprintf(stderr, "artgen: %s\n", message.c_str());
    std::exit(status_failure);
}

struct Options {
    fs::path out_dir;
    fs::path png_dir;    // empty: no PNGs
    fs::path panel_dir;  // empty: no panel bitmaps
};

static Options parse_arguments(int argc, char** argv) {
    const char* usage = "usage: artgen [--png DIR] [--panel DIR] OUTDIR, or artgen --panel DIR";
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--png") {
            if (i + 1 == argc)
                fail(std::string("--png needs a directory; ") + usage);
            options.png_dir = argv[++i];
        } else if (argument == "--panel") {
            if (i + 1 == argc)
                fail(std::string("--panel needs a directory; ") + usage);
            options.panel_dir = argv[++i];
        } else if (argument.starts_with("-") || !options.out_dir.empty()) {
            fail(std::string("unexpected argument '") + argument + "'; " + usage);
        } else {
            options.out_dir = argument;
        }
    }
    if (options.out_dir.empty() && (options.panel_dir.empty() || !options.png_dir.empty()))
        fail(usage);
    return options;
}

// Each family of pictures, with the file that draws it for the messages.
struct Family {
    const char* source;
    void (*add)(Pictures&);
};

constexpr Family families[] = {
    {"resources/art_controls.cpp", add_control_pictures},
    {"resources/art_flight.cpp", add_flight_pictures},
    {"resources/art_engine.cpp", add_engine_pictures},
    {"resources/art_nav.cpp", add_nav_pictures},
    {"resources/art_radio.cpp", add_radio_pictures},
    {"resources/art_systems.cpp", add_systems_pictures},
};

struct Entry {
    Picture picture;
    const char* source;
};

static std::string name(const Entry& entry) {
    return std::string(entry.source) + ": bitmap " + std::to_string(entry.picture.id);
}

// Resource ids are 16-bit; no gauge needs a bitmap larger than a panel window.
constexpr uint32_t largest_id = 0xFFFF;
constexpr int largest_side = 2048;

static void check_picture(const Entry& entry) {
    const Picture& picture = entry.picture;
    if (picture.id < 1 || picture.id > largest_id)
        fail(name(entry) + ": the id is not a resource id (1 to 65535)");
    if (picture.width < 1 || picture.width > largest_side || picture.height < 1 ||
        picture.height > largest_side)
        fail(name(entry) + ": size " + std::to_string(picture.width) + "x" +
             std::to_string(picture.height) + " is not a bitmap size (1 to " +
             std::to_string(largest_side) + " pixels a side)");
    int bits = int(picture.depth);
    if (bits != 4 && bits != 8 && bits != 24)
        fail(name(entry) + ": bit depth " + std::to_string(bits) + " is not 4, 8 or 24");
    if (!picture.draw)
        fail(name(entry) + ": the picture has no drawing");
}

// Every family's pictures, checked, in id order.
static std::vector<Entry> collect_pictures() {
    std::vector<Entry> entries;
    std::map<uint32_t, const char*> added_by;
    for (const Family& family : families) {
        Pictures pictures;
        family.add(pictures);
        for (Picture& picture : pictures) {
            Entry entry{std::move(picture), family.source};
            check_picture(entry);
            auto [earlier, added] = added_by.emplace(entry.picture.id, family.source);
            if (!added)
                fail(name(entry) + ": the id is added twice (first by " + earlier->second + ")");
            entries.push_back(std::move(entry));
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.picture.id < b.picture.id; });
    return entries;
}

struct Encoded {
    Bytes file;         // the bitmap file
    Raster shown;       // what it shows
    std::string error;  // why it could not be made, or empty
};

static Encoded encode(const Picture& picture) {
    Raster raster = paint(picture);
    if (picture.depth == BitDepth::rgb24) {
        Bytes file = bitmap_file(raster);
        return {std::move(file), std::move(raster), {}};
    }
    int bits = int(picture.depth);
    IndexedImage image = quantize(raster, 1 << bits);
    return {bitmap_file(image, bits), expand(image), {}};
}

// Pictures are painted and quantized on a few threads, each picture alone on
// one, so the result does not depend on how they are shared out.
static std::vector<Encoded> encode_all(const std::vector<Entry>& entries) {
    std::vector<Encoded> encoded(entries.size());
    std::atomic<size_t> next = 0;
    auto work = [&] {
        for (size_t i = next++; i < entries.size(); i = next++) {
            try {
                encoded[i] = encode(entries[i].picture);
            } catch (const std::exception& error) {
                encoded[i].error = error.what();
            }
        }
    };
    size_t count = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 16);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < std::min(count, entries.size()); ++t)
        threads.emplace_back(work);
    for (std::thread& thread : threads)
        thread.join();
    for (size_t i = 0; i < entries.size(); ++i)
        if (!encoded[i].error.empty())
            fail(name(entries[i]) + ": " + encoded[i].error);
    return encoded;
}

static void write_file(const fs::path& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    out.close();
    if (!out)
        fail(path.string() + ": cannot write: " + std::strerror(errno));
}

static void write_file(const fs::path& path, const Bytes& bytes) {
    write_file(path, bytes.data(), bytes.size());
}

static void write_file(const fs::path& path, const std::string& text) {
    write_file(path, text.data(), text.size());
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

static void write_png(const fs::path& path, const Raster& raster) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, raster.width, raster.height),
                    cairo_surface_destroy);
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < raster.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < raster.width; ++x) {
            Rgb pixel = raster.pixels[size_t(y) * raster.width + x];
            row[x] = pixel == transparent_black
                         ? 0
                         : 0xFF000000u | uint32_t(pixel.r) << 16 | uint32_t(pixel.g) << 8 | pixel.b;
        }
    }
    cairo_surface_mark_dirty(surface.get());
    cairo_status_t status = cairo_surface_write_to_png(surface.get(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS)
        fail(path.string() + ": cannot write: " + cairo_status_to_string(status));
}

static void make_directory(const fs::path& dir) {
    std::error_code error;
    fs::create_directories(dir, error);
    if (error)
        fail(dir.string() + ": cannot make the directory: " + error.message());
}

// The example panel's bitmaps, each painted on the calling thread.
static void write_panel_bitmaps(const fs::path& dir) {
    make_directory(dir);
    for (const PanelBitmap& bitmap : panel_bitmaps()) {
        try {
            write_file(dir / bitmap.file_name, bitmap_file(paint(bitmap.picture)));
        } catch (const std::exception& error) {
            fail(std::string("resources/art_panel.cpp: ") + bitmap.file_name + ": " + error.what());
        }
    }
}

int main(int argc, char** argv) {
    Options options = parse_arguments(argc, argv);
    if (!options.panel_dir.empty())
        write_panel_bitmaps(options.panel_dir);
    if (options.out_dir.empty())
        return status_done;
    std::vector<Entry> entries = collect_pictures();
    std::vector<Encoded> encoded = encode_all(entries);
    std::vector<Sound> sounds = synthesize_sounds();

    make_directory(options.out_dir);
    std::vector<ResourceFile> files;
    for (size_t i = 0; i < entries.size(); ++i) {
        uint32_t id = entries[i].picture.id;
        files.push_back({"BITMAP", id, "bitmap_" + std::to_string(id) + ".bmp",
                         encoded[i].file.size()});
        write_file(options.out_dir / files.back().file_name, encoded[i].file);
    }
    for (const Sound& sound : sounds) {
        files.push_back({"WAVE", sound.id, "sound_" + std::to_string(sound.id) + ".wav",
                         sound.file.size()});
        write_file(options.out_dir / files.back().file_name, sound.file);
    }
    write_file(options.out_dir / "resources.rc", resource_script(files));
    write_file(options.out_dir / "native_resources.cpp", native_table_source(files));

    if (!options.png_dir.empty()) {
        make_directory(options.png_dir);
        for (size_t i = 0; i < entries.size(); ++i)
            write_png(options.png_dir / ("bitmap_" + std::to_string(entries[i].picture.id) + ".png"),
                      encoded[i].shown);
    }
    return status_done;
}
