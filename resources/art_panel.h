// The example panel's background bitmaps (examples/panel/panel.cfg names
// them by file name beside it): one per window that has a bitmap, as large
// as the window's size_mm, one pixel per unit.
#pragma once

#include <vector>

#include "resources/art.h"

struct PanelBitmap {
    const char* file_name;
    Picture picture;  // 24-bit; its id is unused, the bitmap is no resource
};

std::vector<PanelBitmap> panel_bitmaps();
