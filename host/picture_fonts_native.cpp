#include "host/picture_fonts.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <string>

#include "host/host_error.h"

namespace {

struct FontFile {
    const char* path;
    const char* package;
};

// Normal and bold of each face, as Debian installs them; the installed
// program reads them from there too.
constexpr FontFile font_files[] = {
    {"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", "fonts-liberation2"},
    {"/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf", "fonts-liberation2"},
    {"/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf", "fonts-liberation2"},
    {"/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf", "fonts-liberation2"},
    {"/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf", "fonts-liberation2"},
    {"/usr/share/fonts/truetype/liberation2/LiberationMono-Bold.ttf", "fonts-liberation2"},
};

struct Alias {
    const char* family;  // as a string element or a registration plate names it
    const char* face;    // the family of one of the files above
};

// The Liberation faces have the metrics of Arial, Times New Roman and
// Courier New. Windows draws Helvetica as Arial and Times as Times New
// Roman; Courier, a bitmap face there, comes nearest to Courier New at the
// heights a gauge asks for.
constexpr Alias aliases[] = {
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
};

// Windows draws a face it does not have in Arial, and so do the pictures,
// "Quartz" (the radios' segment face) included: Debian's seven-segment
// faces (DSEG) have digits 0.8 em wide on a cell one em high, so the ADF's
// readout, its cell as high as its box, would take 80 of the box's 60
// pixels and lose its outer digits.
constexpr const char* fallback_face = "Liberation Sans";

// The rules fontconfig applies to every request. Without a hint style
// fontconfig asks for full hinting; Debian's own configuration hints
// slightly, which is what the pictures are drawn with.
std::string rules() {
    std::string xml = "<?xml version=\"1.0\"?>\n<fontconfig>\n";
    for (const Alias& alias : aliases)
        xml += std::string("  <alias binding=\"same\"><family>") + alias.family +
               "</family><prefer><family>" + alias.face + "</family></prefer></alias>\n";
    xml += std::string("  <match target=\"pattern\">\n"
                       "    <edit name=\"family\" mode=\"append_last\" binding=\"strong\">"
                       "<string>") +
           fallback_face +
           "</string></edit>\n"
           "    <edit name=\"hintstyle\" mode=\"assign\"><const>hintslight</const></edit>\n"
           "  </match>\n</fontconfig>\n";
    return xml;
}

struct ConfigFree {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

void make_picture_fonts_current() {
    std::unique_ptr<FcConfig, ConfigFree> config(FcConfigCreate());
    if (!config) throw HostError("fontconfig cannot create a configuration");
    for (const FontFile& file : font_files)
        if (!FcConfigAppFontAddFile(config.get(), reinterpret_cast<const FcChar8*>(file.path)))
            throw HostError(std::string("cannot load the font file ") + file.path +
                            ": install Debian's package " + file.package);
    if (!FcConfigParseAndLoadFromMemory(config.get(),
                                        reinterpret_cast<const FcChar8*>(rules().c_str()), FcTrue))
        throw HostError("fontconfig rejects the pictures' font rules");
    // The current configuration holds a reference of its own.
    if (!FcConfigSetCurrent(config.get()))
        throw HostError("fontconfig cannot make the pictures' fonts current");
}

void use_picture_fonts() {
    // Thread-safe and, after a failure, tried again by the next text.
    static const bool current = (make_picture_fonts_current(), true);
    (void)current;
}

}  // namespace

void select_picture_font(cairo_t* cr, const char* family, bool bold) {
    use_picture_fonts();
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
}
