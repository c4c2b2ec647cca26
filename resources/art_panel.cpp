// The example panel's backgrounds: a matt grey plate with a bevelled edge
// and screws, the main panel's glareshield, its instrument groups framed and
// titled, and a placard under each of its window buttons. Where a gauge
// stands, the gauge covers the plate; the frames, titles and placards follow
// the gauge rectangles of examples/panel/panel.cfg and move with them.
#include "resources/art_panel.h"

#include <vector>

#include "resources/draw.h"

namespace panel_art {

constexpr uint32_t plate = 0x34383C;
constexpr uint32_t glareshield = 0x17191B;
constexpr uint32_t frame_line = 0x7C8288;
constexpr uint32_t stencil = 0xE4E4DA;

constexpr int main_width = 1600;
constexpr int main_height = 900;
constexpr int glareshield_height = 88;

struct Rect {
    double x;
    double y;
    double w;
    double h;
};

// An instrument group: its frame, and its title centred at `title`.
struct Group {
    Rect frame;
    Point title;
    const char* name;
};

constexpr Group main_groups[] = {
    {{8, 96, 284, 604}, {150, 686}, "GEAR  FLAPS  BRAKES"},
    {{300, 96, 678, 690}, {410, 752}, "FLIGHT"},
    {{984, 96, 206, 530}, {1087, 612}, "NAVIGATION"},
    {{1194, 96, 398, 630}, {1393, 714}, "ENGINES  FUEL"},
};

// A placard under a gauge whose own dial does not name it: its centre and
// its text.
struct GaugePlacard {
    Point at;
    const char* text;
};

constexpr GaugePlacard gauge_placards[] = {
    {{1295, 302}, "N2"},
    {{1495, 302}, "CORRECTED N1"},
};

// The placard under each window button of the main panel's bottom edge:
// the button's left edge (its picture is 28 wide) and what it opens.
struct Placard {
    double x;
    const char* text;
};

constexpr Placard button_placards[] = {
    {320, "MAP"},     {360, "KNEE"},  {400, "ATC"},  {520, "SIGHT"}, {560, "COMP"},
    {692, "LAND"},    {732, "LIGHTS"}, {1000, "RADIO"}, {1040, "ADF"}, {1080, "NAV"},
    {1250, "THR"},    {1290, "FUEL"},
};
constexpr double button_width = 28;
constexpr double button_top = 840;

// The compass's invisible button on the glareshield, 19 pixels square.
constexpr Point compass_spot = {791, 34};

// The plate with its bevel and a screw in each corner.
static void plate_with_edge(cairo_t* cr, int width, int height) {
    fill_rect(cr, 0, 0, width, height, shade(plate, 0.7));
    fill_rect(cr, 2, 2, width - 4, height - 4, shade(plate, 1.25));
    fill_rect(cr, 3, 3, width - 5, height - 5, plate);
    corner_screws(cr, width, height, 7, 3, 45);
}

static void frame(cairo_t* cr, Rect r) {
    cairo_new_path(cr);
    cairo_rectangle(cr, r.x + 0.5, r.y + 0.5, r.w - 1, r.h - 1);
    stroke_path(cr, 1.5, CAIRO_LINE_CAP_BUTT, frame_line);
}

static void title(cairo_t* cr, Point at, const char* text, double size) {
    text_centred(cr, at, size, text, stencil);
}

// A compass rose placard around the spot whose click shows the compass.
static void compass_placard(cairo_t* cr) {
    Point centre = {compass_spot.x + 9.5, compass_spot.y + 9.5};
    fill_rounded_rect(cr, centre.x - 16, centre.y - 16, 32, 32, 4, shade(plate, 0.9));
    ring(cr, centre, 11, 1.5, stencil);
    fill_polygon(cr, {{centre.x - 4, centre.y}, {centre.x, centre.y - 12}, {centre.x + 4, centre.y}},
                 0xD04030);
    fill_polygon(cr, {{centre.x - 4, centre.y}, {centre.x, centre.y + 12}, {centre.x + 4, centre.y}},
                 stencil);
    title(cr, {centre.x, centre.y + 27}, "COMPASS", 9);
}

static void draw_main(cairo_t* cr) {
    plate_with_edge(cr, main_width, main_height);
    fill_rect(cr, 0, 0, main_width, glareshield_height, glareshield);
    fill_rect(cr, 0, glareshield_height, main_width, 3, shade(glareshield, 2.5));
    compass_placard(cr);
    for (const Group& group : main_groups) {
        frame(cr, group.frame);
        title(cr, group.title, group.name, 13);
    }
    for (const GaugePlacard& placard : gauge_placards) title(cr, placard.at, placard.text, 11);
    for (const Placard& placard : button_placards)
        title(cr, {placard.x + button_width / 2, button_top + button_width + 12}, placard.text, 9);
}

// A placard of a popup window: its text centred on `at`.
struct Label {
    Point at;
    const char* text;
    double size;
};

// The lights window's placards sit under the switches, centred on their
// pictures; the others in the room the gauges leave.
const std::vector<Label> radio_labels = {{{477, 370}, "RADIO", 16}, {{477, 392}, "STACK", 16}};
const std::vector<Label> throttle_labels = {{{140, 322}, "THROTTLE", 12}};
const std::vector<Label> navigation_labels = {{{125, 298}, "RMI SOURCE", 9},
                                              {{365, 262}, "NAV 2", 12}};
const std::vector<Label> light_labels = {
    {{40, 190}, "LDG", 9},    {{100, 190}, "TAXI", 9}, {{164, 190}, "NAV", 9},
    {{214, 190}, "RECOG", 9}, {{264, 190}, "FORM", 9}, {{334, 190}, "PANEL", 9},
};

static Picture popup(int width, int height, std::vector<Label> labels = {}) {
    return {0, width, height, BitDepth::rgb24, [width, height, labels](cairo_t* cr) {
                plate_with_edge(cr, width, height);
                for (const Label& label : labels)
                    title(cr, label.at, label.text, label.size);
            }};
}

}  // namespace panel_art

std::vector<PanelBitmap> panel_bitmaps() {
    using namespace panel_art;
    return {
        {"main.bmp", {0, main_width, main_height, BitDepth::rgb24, draw_main}},
        {"radios.bmp", popup(570, 575, radio_labels)},
        {"throttle.bmp", popup(300, 340, throttle_labels)},
        {"fuel.bmp", popup(310, 200)},
        {"navigation.bmp", popup(490, 310, navigation_labels)},
        {"compass.bmp", popup(158, 169)},
        {"adf.bmp", popup(410, 328)},
        {"lights.bmp", popup(400, 200, light_labels)},
        {"landing.bmp", popup(540, 120)},
    };
}
