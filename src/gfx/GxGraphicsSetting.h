// Display settings: one record in the graphics system, filled with built-in
// values and the window's size at start-up and read by the device and the
// texture classes.
#pragma once

struct GxGraphicsSetting {
    int ScreenMode = 0;
    int WindowWidth = 1024;
    int WindowHeight = 768;
    int BackBufferWidth = 1024;
    int BackBufferHeight = 768;
    int RefreshRate = 60;
    int TextureBits = 32;
    int BackBufferBits = 32;
    int DepthStencilBits = 24;
    int MultiSampleMode = 0;
    int VSyncInterval = 1;
    bool LockableBackBuffer = false;
    int SwapEffect = 2;
    bool ForceSquareTexture = false;
};
