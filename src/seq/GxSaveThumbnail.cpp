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
    if (!capture || !capture->GetMemoryBits() || capture->GetWidth() < pp.width ||
        capture->GetHeight() < pp.height) {
        return false;
    }
    screen.width = static_cast<uint32_t>(pp.width);
    screen.height = static_cast<uint32_t>(pp.height);
    screen.pixels.resize(static_cast<size_t>(screen.width) * screen.height);
    const uint32_t pitch = capture->GetMemoryPitch();
    for (uint32_t y = 0; y < screen.height; ++y) {
        std::memcpy(&screen.At(0, y), capture->GetMemoryBits() + static_cast<size_t>(y) * pitch,
                    screen.width * sizeof(uint32_t));
    }
    return true;
}

} // namespace

bool GxCaptureSaveThumbnail(GxGame& game)
{
    GxGraphicsSystem* graphics = game.Graphics();
    GxTaskHost* host = game.Tasks().GetHost();
    if (!graphics || !host) {
        return false;
    }
    host->CaptureScene();
    GxImage screen;
    if (!ReadCapture(*graphics, screen)) {
        return false;
    }
    const GxImage thumbnail = GxAverageThumbnail(screen);
    std::vector<uint8_t>& buffer = graphics->GetGlobalRenderTargets().GetThumbnailBuffer();
    buffer.resize(thumbnail.pixels.size() * sizeof(uint32_t));
    std::memcpy(buffer.data(), thumbnail.pixels.data(), buffer.size());
    return true;
}

bool GxWriteSaveThumbnail(const GxGame& game, std::u16string_view path)
{
    GxGraphicsSystem* graphics = game.Graphics();
    if (!graphics) {
        return false;
    }
    const std::vector<uint8_t>& buffer = graphics->GetGlobalRenderTargets().GetThumbnailBuffer();
    const GxPresentParameters pp = ScreenSize();
    GxImage thumbnail;
    thumbnail.width = static_cast<uint32_t>(pp.width / kGxThumbnailScale);
    thumbnail.height = static_cast<uint32_t>(pp.height / kGxThumbnailScale);
    thumbnail.pixels.resize(static_cast<size_t>(thumbnail.width) * thumbnail.height);
    if (buffer.size() != thumbnail.pixels.size() * sizeof(uint32_t)) {
        return false;
    }
    std::memcpy(thumbnail.pixels.data(), buffer.data(), buffer.size());
    std::vector<uint8_t> png;
    return GxEncodeThumbnailPng(thumbnail, png) && GxWriteFileWithSidecar(path, png.data(), png.size(), {});
}
