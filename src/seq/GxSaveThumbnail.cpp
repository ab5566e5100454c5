/*
 * Produces the save thumbnail and writes it to disk. GxCaptureSaveThumbnail has the task host
 * capture the scene into the first global render target. It then copies a screen-sized region of
 * that target row by row and averages it down with GxAverageThumbnail. GxWriteSaveThumbnail
 * encodes the game's kept picture as PNG, or a black one when nothing was kept, and writes it
 * together with its sidecar.
 */
#include "seq/GxSaveThumbnail.h"

#include <cstring>

#include "data/GxFileSidecar.h"
#include "game/GxGame.h"
#include "gfx/GxGraphics.h"
#include "gfx/GxGraphicsSystem.h"
#include "gfx/GxImage.h"
#include "gfx/GxThumbnail.h"
#include "task/GxTaskHost.h"
#include "task/GxTaskManage.h"

namespace {

// The back buffer's size: the thumbnail is an eighth of it either way.
GxPresentParameters ScreenSize()
{
    return GxGraphics::GetPresentParameters(GxGraphics::GetScreenMode());
}

bool ReadCapture(GxGraphicsSystem& graphics, GxImage& screen)
{
    const GxTexture* capture = graphics.GetGlobalRenderTargets().GetRenderTexture(0);
    const GxPresentParameters pp = ScreenSize();
    // The capture must have CPU-side memory and be at least as large as the screen; from a larger
    // target only the top-left screen-sized region is read.
    if (!capture || !capture->GetMemoryBits() || capture->GetWidth() < pp.width ||
        capture->GetHeight() < pp.height) {
        return false;
    }
    screen.width = static_cast<uint32_t>(pp.width);
    screen.height = static_cast<uint32_t>(pp.height);
    screen.pixels.resize(static_cast<size_t>(screen.width) * screen.height);
    // Rows are copied one at a time because the pitch can exceed width times four bytes. For
    // example, row y of a 1280-wide screen copies 5120 bytes starting at y * pitch.
    const uint32_t pitch = capture->GetMemoryPitch();
    for (uint32_t y = 0; y < screen.height; ++y) {
        std::memcpy(&screen.At(0, y), capture->GetMemoryBits() + static_cast<size_t>(y) * pitch,
                    screen.width * sizeof(uint32_t));
    }
    return true;
}

GxImage BlackThumbnail()
{
    const GxPresentParameters pp = ScreenSize();
    GxImage thumbnail;
    // Integer division drops any remainder, so a size not divisible by kGxThumbnailScale is
    // rounded down.
    thumbnail.width = static_cast<uint32_t>(pp.width / kGxThumbnailScale);
    thumbnail.height = static_cast<uint32_t>(pp.height / kGxThumbnailScale);
    // Every pixel value is 0.
    thumbnail.pixels.assign(static_cast<size_t>(thumbnail.width) * thumbnail.height, 0);
    return thumbnail;
}

} // namespace

GxImage GxCaptureSaveThumbnail(GxGame& game)
{
    GxGraphicsSystem* graphics = game.Graphics();
    GxTaskHost* host = game.Tasks().GetHost();
    if (!graphics || !host) {
        // An empty picture means no capture was made; the writer turns that into a black
        // thumbnail.
        return {};
    }
    host->CaptureScene();
    GxImage screen;
    if (!ReadCapture(*graphics, screen)) {
        return {};
    }
    return GxAverageThumbnail(screen);
}

bool GxWriteSaveThumbnail(const GxGame& game, std::u16string_view path)
{
    if (!game.Graphics()) {
        return false;
    }
    const GxImage& kept = game.SaveThumbnail();
    // A kept but empty picture is replaced by the black one of screen-derived size.
    const GxImage thumbnail = kept.pixels.empty() ? BlackThumbnail() : kept;
    std::vector<uint8_t> png;
    return GxEncodeThumbnailPng(thumbnail, png) && GxWriteFileWithSidecar(path, png.data(), png.size(), {});
}
