// Display-mode choice; see the header.
#include "gfx/GxDisplayModeChoice.h"

#include <cstddef>

int GxChooseDisplayMode(const std::vector<GxDisplayMode>& collected, int wantedRefreshRate)
{
    if (collected.empty()) return -1;
    // Example: with modes at 75 and 60 Hz and 100 wanted, no mode has 100, so 60 matches first and
    // index 1 beats the earlier 75.
    const int preferences[] = {wantedRefreshRate, 60, 70, 72, 75, 85, 0};
    for (int rate : preferences)
        for (std::size_t i = 0; i < collected.size(); ++i)
            if (collected[i].refreshRate == rate) return static_cast<int>(i);
    return 0;
}
