#include "panel/overlay_labels.h"

#include <algorithm>
#include <cmath>

namespace {

// Labels side by side keep this many pixels between them, so that two
// texts on one row do not read as one.
constexpr double side_gap = 3;

bool too_near(const LabelBox& a, const LabelBox& b) {
    return a.x < b.x + b.w + side_gap && b.x < a.x + a.w + side_gap && a.y < b.y + b.h &&
           b.y < a.y + a.h;
}

bool is_free(const LabelBox& box, const std::vector<LabelBox>& placed) {
    return std::none_of(placed.begin(), placed.end(),
                        [&](const LabelBox& other) { return too_near(box, other); });
}

LabelBox inside(LabelBox box, PanelSize window) {
    box.w = std::min(box.w, double(window.w));
    box.h = std::min(box.h, double(window.h));
    box.x = std::clamp(box.x, 0.0, window.w - box.w);
    box.y = std::clamp(box.y, 0.0, window.h - box.h);
    return box;
}

// The box where it is if that is free, else the nearest free place whole
// label heights below or above it, else the box where it is.
LabelBox free_place(const LabelBox& box, const std::vector<LabelBox>& placed, PanelSize window) {
    if (is_free(box, placed) || box.h <= 0) return box;
    int rows = int(std::ceil(window.h / box.h));
    for (int step = 1; step <= rows; ++step)
        for (int direction : {1, -1}) {
            LabelBox moved = box;
            moved.y = box.y + direction * step * box.h;
            if (moved.y >= 0 && moved.y + moved.h <= window.h && is_free(moved, placed))
                return moved;
        }
    return box;
}

}  // namespace

std::vector<LabelBox> place_labels(const std::vector<LabelBox>& wanted, PanelSize window) {
    std::vector<LabelBox> placed;
    placed.reserve(wanted.size());
    for (const LabelBox& box : wanted) placed.push_back(free_place(inside(box, window), placed, window));
    return placed;
}
