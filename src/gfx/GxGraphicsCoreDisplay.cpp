// The core's display on the graphics device; see the header.
#include "gfx/GxGraphicsCoreDisplay.h"

#include <vector>

#include "gfx/GxGlobalRenderTargets.h"
#include "gfx/GxGraphics.h"
#include "gfx/GxGraphicsSetting.h"
#include "gfx/GxPngCodec.h"
#include "gfx/GxRuleTransition.h"
#include "platform/GxPlatformFile.h"

namespace {

void IgnoreReset(int, int) {}

}  // namespace

bool GxGraphicsCoreDisplay::CreateWindow(std::u16string_view title, int width, int height, bool hidden)
{
    GxGraphicsSetting& setting = GxGetGraphicsSetting();
    setting.WindowWidth = setting.BackBufferWidth = width;
    setting.WindowHeight = setting.BackBufferHeight = height;
    return m_Window.Create(title, width, height, hidden);
}

bool GxGraphicsCoreDisplay::InitializeGraphics()
{
    if (!GxGraphics::Initialize(&m_Window, nullptr, IgnoreReset, IgnoreReset)) return false;
    m_GraphicsStarted = true;
    return GxGlobalRenderTargets::Create();
}

void GxGraphicsCoreDisplay::Shutdown()
{
    if (m_GraphicsStarted) {
        ReleaseRuleSurface();
        GxGlobalRenderTargets::Release();
        GxGraphics::Shutdown();
        m_GraphicsStarted = false;
    }
    m_Window.Destroy();
}

void GxGraphicsCoreDisplay::ClearBackBuffer(uint32_t argb)
{
    GxGraphics::Clear(kGxClearTarget | kGxClearZBuffer, argb, 1.0f, 0, nullptr, 0);
}

void GxGraphicsCoreDisplay::BeginFrame()
{
    GxGraphics::BeginScene();
}

void GxGraphicsCoreDisplay::Present()
{
    GxGraphics::EndScene();
    GxGraphics::Present(nullptr, nullptr, nullptr);
}

void GxGraphicsCoreDisplay::BeginCapture()
{
    GxGlobalRenderTargets::BeginCapture();
}

void GxGraphicsCoreDisplay::EndCapture()
{
    GxGlobalRenderTargets::EndCapture();
}

bool GxGraphicsCoreDisplay::ChangeScreenMode(int mode)
{
    return GxGraphics::ChangeScreenMode(mode);
}

int GxGraphicsCoreDisplay::GetScreenMode() const
{
    return GxGraphics::GetScreenMode();
}

void GxGraphicsCoreDisplay::SetCaption(std::u16string_view caption)
{
    m_Window.SetTitle(caption);
}

void GxGraphicsCoreDisplay::GetWindowSize(int& width, int& height) const
{
    m_Window.GetClientSize(width, height);
}

bool GxGraphicsCoreDisplay::SaveScreenshot(std::u16string_view path)
{
    const GxPresentParameters pp = GxGraphics::GetPresentParameters(GxGraphics::GetScreenMode());
    std::vector<uint32_t> pixels;
    GxGraphics::PushRenderTarget(0, nullptr, nullptr, nullptr);
    const bool read = GxGraphics::ReadTargetPixels({0, 0, pp.width, pp.height}, pixels);
    GxGraphics::PopRenderTarget(0);
    std::vector<uint8_t> png;
    return read && EncodePng(pixels.data(), static_cast<uint32_t>(pp.width), static_cast<uint32_t>(pp.height), png) &&
           GxPlatformWriteFileAtomically(path, png.data(), png.size());
}
