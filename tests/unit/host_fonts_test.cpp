// The face each family a text may ask for is drawn in, found as cairo finds
// it: the request substituted by the current configuration, then matched.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <memory>
#include <string>

#include "host/picture_fonts.h"

namespace {

// Checks which font file a requested family ends up with, by repeating outside cairo the
// fontconfig lookup that cairo would make. Each case first runs select_picture_font, then builds a
// pattern of family and weight, substitutes and matches it, and compares the bare file name. The
// order matters: the cairo context is not used again, so the selection can affect the match only
// through fontconfig's process-wide configuration.
std::string matched_file(const char* family, bool bold) {
    // A context needs a target, so one pixel is enough; the context, declared later, is destroyed
    // before its surface.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                           cairo_destroy);
    select_picture_font(cr.get(), family, bold);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    // Medium, not regular, is the weight cairo's FreeType backend requests for normal text.
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_MEDIUM);
    // A null configuration means the current one. FcFontMatch expects both substitutions to have
    // been made on the pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* font = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    // The file name belongs to the font pattern, so it is copied into the string before that
    // pattern is destroyed.
    std::string path = font && FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch
                           ? reinterpret_cast<const char*>(file)
                           : "no match";
    if (font) FcPatternDestroy(font);
    FcPatternDestroy(pattern);
    // Without a slash rfind gives npos, and npos + 1 is 0, so "no match" comes back whole.
    return path.substr(path.rfind('/') + 1);
}

TEST(PictureFonts, FamiliesResolveToTheirFaces) {
    struct Case {
        const char* family;
        bool bold;
        const char* file;
    } cases[] = {
        {"Arial", false, "LiberationSans-Regular.ttf"},
        {"Arial", true, "LiberationSans-Bold.ttf"},
        {"Helvetica", false, "LiberationSans-Regular.ttf"},
        {"Times New Roman", false, "LiberationSerif-Regular.ttf"},
        {"Times", true, "LiberationSerif-Bold.ttf"},
        {"Courier New", false, "LiberationMono-Regular.ttf"},
        {"Courier", false, "LiberationMono-Regular.ttf"},
        // Faces the fonts lack are drawn as Arial, the radios' segment face too.
        {"Quartz", false, "LiberationSans-Regular.ttf"},
        {"Arial Black", true, "LiberationSans-Bold.ttf"},
        {"serif", false, "LiberationSans-Regular.ttf"},
        {"", false, "LiberationSans-Regular.ttf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matched_file(c.family, c.bold), c.file)
            << '"' << c.family << '"' << (c.bold ? " bold" : "");
}

}  // namespace
