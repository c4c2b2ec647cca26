// The previewer's overlay labels: those of neighbouring small gauges never
// overlap and never leave the window, and a label with room stays where it
// asked to stand.
#include <gtest/gtest.h>

#include <vector>

#include "panel/overlay_labels.h"

namespace {

bool overlap(const LabelBox& a, const LabelBox& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool inside(const LabelBox& box, PanelSize window) {
    return box.x >= 0 && box.y >= 0 && box.x + box.w <= window.w && box.y + box.h <= window.h;
}

void expect_apart_and_inside(const std::vector<LabelBox>& placed, PanelSize window) {
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_TRUE(inside(placed[i], window)) << "label " << i;
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(overlap(placed[i], placed[j])) << "labels " << j << " and " << i;
    }
}

TEST(OverlayLabels, NeighboursStandApartInsideTheWindowAndOnesWithRoomStay) {
    constexpr PanelSize window = {300, 100};
    const std::vector<LabelBox> wanted = {
        {10, 80, 90, 14},   // a row of buttons 40 apart, each name wider than that
        {50, 80, 110, 14},
        {90, 80, 70, 14},
        {250, 40, 120, 14},  // past the right edge
        {0, 95, 60, 14},     // past the bottom edge
        {20, -5, 400, 14},   // above the top and wider than the window
        {200, 20, 40, 14},   // alone, with room
    };
    std::vector<LabelBox> placed = place_labels(wanted, window);
    ASSERT_EQ(placed.size(), wanted.size());
    expect_apart_and_inside(placed, window);
    for (size_t i : {size_t{0}, size_t{6}}) {
        EXPECT_EQ(placed[i].x, wanted[i].x) << "label " << i;
        EXPECT_EQ(placed[i].y, wanted[i].y) << "label " << i;
    }
    EXPECT_EQ(placed[5].w, window.w);
}

TEST(OverlayLabels, InAWindowWithNoRoomLeftEveryLabelStillStaysInside) {
    constexpr PanelSize window = {60, 20};
    std::vector<LabelBox> placed =
        place_labels({{0, 0, 50, 14}, {10, 5, 50, 14}, {40, 10, 50, 14}}, window);
    for (const LabelBox& box : placed) EXPECT_TRUE(inside(box, window));
}

}  // namespace
