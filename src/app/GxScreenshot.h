// Screenshots of what the player sees, as PNG files: for scripted runs, the
// playthrough tests and authors checking a screen.
#pragma once

#include <string_view>

class GxCoreDisplay;

enum class GxScreenshotResult { Saved, NoPicture, WriteFailed };

GxScreenshotResult GxSaveScreenshot(GxCoreDisplay& display, std::u16string_view path);
