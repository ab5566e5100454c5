// Picks the full-screen display mode among those of the wanted size, by the
// preferred refresh-rate order.
#pragma once

#include <cstdint>
#include <vector>

struct GxDisplayMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    uint32_t format = 0;
};

// The first collected mode with the first rate of (wanted, 60, 70, 72, 75,
// 85, 0) that any mode has; without a match the first mode; -1 when empty.
int GxChooseDisplayMode(const std::vector<GxDisplayMode>& collected, int wantedRefreshRate);
