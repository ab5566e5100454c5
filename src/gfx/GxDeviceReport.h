// Start-up work of the device that is mostly about the device log: the
// present parameters of the screen modes with the full-screen mode search,
// the chosen formats, and the report of the OpenGL implementation.
#pragma once

#include "gfx/GxGLDevice.h"

class GxPlatformWindow;

void GxBuildPresentParameters(const GxPlatformWindow& window);
void GxLogRequestedMode();
void GxLogDeviceReport(const GxGLLimits& limits);
void GxLogStartupMode();
