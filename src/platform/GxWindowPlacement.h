// Where the window stands on the desktop, as the player left it: the top
// left of its frame (decorations included) in desktop coordinates and the
// size of its client area; kept between runs so the game opens where it was.
#pragma once

struct GxWindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;
};
