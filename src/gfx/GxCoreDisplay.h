// What the application core needs of the window and the graphics device:
// create and destroy them, clear, present, capture the scene, switch screen
// modes, read the window's size and the picture on screen. The graphics subsystem provides the real
// one; GxNullCoreDisplay runs the core with no window at all.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/GxWindowPlacement.h"

class GxGraphicsSystem;

class GxCoreDisplay {
public:
    virtual ~GxCoreDisplay() = default;

    // `hidden` keeps the window off screen (headless runs and tests).
    virtual bool CreateWindow(std::u16string_view title, int width, int height, bool hidden) = 0;
    virtual bool InitializeGraphics() = 0;
    virtual void Shutdown() = 0;
    virtual void ClearBackBuffer(uint32_t argb) = 0;
    virtual void BeginFrame() = 0;
    virtual void Present() = 0;
    // Routes drawing into the capture texture until EndCapture.
    virtual void BeginCapture() = 0;
    virtual void EndCapture() = 0;
    // Mode 0 is a window, 2 full screen. False leaves the mode unchanged.
    virtual bool ChangeScreenMode(int mode) = 0;
    virtual int GetScreenMode() const = 0;
    virtual void SetCaption(std::u16string_view caption) = 0;
    virtual void GetWindowSize(int& width, int& height) const = 0;
    // The window's size and place out of full screen, to open there next
    // time; false when there is no window a player placed.
    virtual bool GetWindowPlacement(GxWindowPlacement&) const { return false; }
    virtual void RestoreWindowPlacement(const GxWindowPlacement&) {}
    // What the player sees of the last frame: the virtual screen without
    // letterbox bars, as ARGB pixels with the top row first. False when
    // there is no picture to read.
    virtual bool CaptureScreen(std::vector<uint32_t>& argb, int& width, int& height) = 0;
    // The graphics system behind the display; null when nothing is drawn.
    virtual GxGraphicsSystem* GetGraphicsSystem() { return nullptr; }
};

class GxNullCoreDisplay : public GxCoreDisplay {
public:
    bool CreateWindow(std::u16string_view, int width, int height, bool) override
    {
        m_Width = width;
        m_Height = height;
        return true;
    }
    bool InitializeGraphics() override { return true; }
    void Shutdown() override {}
    void ClearBackBuffer(uint32_t) override {}
    void BeginFrame() override {}
    void Present() override { ++m_PresentCount; }
    void BeginCapture() override {}
    void EndCapture() override {}
    bool ChangeScreenMode(int mode) override
    {
        m_Mode = mode;
        return true;
    }
    int GetScreenMode() const override { return m_Mode; }
    void SetCaption(std::u16string_view) override {}
    void GetWindowSize(int& width, int& height) const override
    {
        width = m_Width;
        height = m_Height;
    }
    bool CaptureScreen(std::vector<uint32_t>&, int&, int&) override { return false; }
    int GetPresentCount() const { return m_PresentCount; }

private:
    int m_Width = 0;
    int m_Height = 0;
    int m_Mode = 0;
    int m_PresentCount = 0;
};
