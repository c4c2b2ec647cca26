// Where the previewer's overlay labels (gauge names, tooltip texts) stand in
// a window: as near the place each asks for as it can while inside the
// window and clear of the labels placed before it, so that the labels of
// small neighbouring gauges stay apart and readable.
#pragma once

#include <vector>

#include "panel/panel_config.h"

// A label's box in window pixels.
struct LabelBox {
    double x, y, w, h;
};

// The boxes in order, each placed in turn: moved into the window (one
// wider or taller than the window cut to it), then, while it overlaps a
// box placed before it or stands beside one closer than a few pixels,
// moved down or up by whole label heights, the nearest free place first
// and down before up. A box that finds no free place in the window stays
// where it was moved into it.
std::vector<LabelBox> place_labels(const std::vector<LabelBox>& wanted, PanelSize window);
