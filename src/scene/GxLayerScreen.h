// The size of the screen that layers fill and centre motions on: the back
// buffer of the current screen mode, or the virtual screen without a device.
#pragma once

struct GxLayerScreen {
    int width;
    int height;
};

GxLayerScreen GxGetLayerScreen();
