/*
 * Captures the display's pixels, encodes them as PNG and hands the bytes to
 * GxPlatformWriteFileAtomically. A failed capture or encoding reports NoPicture, and only a failed
 * write reports WriteFailed.
 */
#include "app/GxScreenshot.h"

#include <cstdint>
#include <vector>

#include "gfx/GxCoreDisplay.h"
#include "gfx/GxPngCodec.h"
#include "platform/GxPlatformFile.h"

GxScreenshotResult GxSaveScreenshot(GxCoreDisplay& display, std::u16string_view path)
{
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> png;
    if (!display.CaptureScreen(pixels, width, height) ||
        !EncodePng(pixels.data(), static_cast<uint32_t>(width), static_cast<uint32_t>(height), png)) {
        return GxScreenshotResult::NoPicture;
    }
    return GxPlatformWriteFileAtomically(path, png.data(), png.size()) ? GxScreenshotResult::Saved
                                                                      : GxScreenshotResult::WriteFailed;
}
