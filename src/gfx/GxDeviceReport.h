// The device log's start-up report: the full-screen mode searches and the
// chosen formats, the requested and the starting screen mode, and the OpenGL
// implementation. It reads only what it is given.
#pragma once

#include "gfx/GxGLDevice.h"

struct GxGraphicsSetting;
struct GxPresentSetup;

void GxLogPresentSetup(const GxPresentSetup& setup);
void GxLogRequestedMode(const GxGraphicsSetting& setting);
void GxLogDeviceReport(const GxGLLimits& limits);
void GxLogStartupMode(const GxPresentSetup& setup, int screenMode, const GxGraphicsSetting& setting);
