// The core's display on the graphics device; see the header.
#include "gfx/GxGraphicsCoreDisplay.h"

#include <vector>

#include <epoxy/gl.h>

#include "platform/GxScreenMapping.h"
#include "gfx/GxGraphics.h"

namespace {

void IgnoreReset(int, int) {}

// Blacks out the whole window before a letterboxed picture is blitted into
// part of it, leaving every piece of device state as it was.
void ClearWindowToBlack()
{
    GLint drawFramebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    GLfloat clearColor[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
    GLboolean colorMask[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
    glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
    if (scissor) {
        glEnable(GL_SCISSOR_TEST);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
}

}  // namespace

bool GxGraphicsCoreDisplay::CreateWindow(std::u16string_view title, int width, int height, bool hidden)
{
    GxGraphicsSetting& setting = m_Graphics.GetSetting();
    setting.WindowWidth = setting.BackBufferWidth = width;
    setting.WindowHeight = setting.BackBufferHeight = height;
    m_Hidden = hidden;
    return m_Window.Create(title, width, height, hidden);
}

bool GxGraphicsCoreDisplay::InitializeGraphics()
{
    if (!GxGraphics::Initialize(&m_Window, nullptr, IgnoreReset, IgnoreReset)) return false;
    m_GraphicsStarted = true;
    return m_Graphics.GetGlobalRenderTargets().Create();
}

void GxGraphicsCoreDisplay::Shutdown()
{
    if (m_GraphicsStarted) {
        m_Graphics.Shutdown();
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

// The picture keeps its aspect in a window of any size, centred between
// black bars; the mouse mapping uses the same rectangle.
void GxGraphicsCoreDisplay::Present()
{
    GxGraphics::EndScene();
    int width = 0;
    int height = 0;
    m_Window.GetDrawableSize(width, height);
    const GxScreenMapping mapping = GxScreenMapping::ForWindow(width, height);
    const GxRect picture{static_cast<int>(mapping.left + 0.5f), static_cast<int>(mapping.top + 0.5f),
                         static_cast<int>(mapping.left + mapping.width + 0.5f),
                         static_cast<int>(mapping.top + mapping.height + 0.5f)};
    if (picture.left > 0 || picture.top > 0) {
        ClearWindowToBlack();
    }
    GxGraphics::Present(nullptr, &picture, nullptr);
}

void GxGraphicsCoreDisplay::BeginCapture()
{
    m_Graphics.GetGlobalRenderTargets().BeginCapture();
}

void GxGraphicsCoreDisplay::EndCapture()
{
    m_Graphics.GetGlobalRenderTargets().EndCapture();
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
    // Mouse events arrive in drawable pixels, so the mapping uses that size.
    m_Window.GetDrawableSize(width, height);
}

// A hidden window is nobody's to place.
bool GxGraphicsCoreDisplay::GetWindowPlacement(GxWindowPlacement& placement) const
{
    return !m_Hidden && m_Window.GetPlacement(placement);
}

void GxGraphicsCoreDisplay::RestoreWindowPlacement(const GxWindowPlacement& placement)
{
    if (!m_Hidden) {
        m_Window.RestorePlacement(placement);
    }
}

bool GxGraphicsCoreDisplay::CaptureScreen(std::vector<uint32_t>& argb, int& width, int& height)
{
    if (!m_GraphicsStarted) {
        return false;
    }
    // The back buffer holds the virtual screen; bars are added only when it
    // is presented into the window.
    const GxPresentParameters pp = GxGraphics::GetPresentParameters(GxGraphics::GetScreenMode());
    GxGraphics::PushRenderTarget(0, nullptr, nullptr, nullptr);
    const bool read = GxGraphics::ReadTargetPixels({0, 0, pp.width, pp.height}, argb);
    GxGraphics::PopRenderTarget(0);
    width = pp.width;
    height = pp.height;
    return read;
}
