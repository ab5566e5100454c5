// The headless device fixture with scene content of its own, made after the
// device and freed before it goes, as the core does: the image sets' textures
// must not outlive the device.
#pragma once

#include <optional>

#include "gfx/GxGfxTestSupport.h"
#include "scene/GxNcSceneContent.h"

class GxSceneGraphicsTest : public GxGraphicsTest {
protected:
    void SetUp() override
    {
        GxGraphicsTest::SetUp();
        m_Content.emplace();
    }

    void TearDown() override
    {
        m_Content.reset();
        GxGraphicsTest::TearDown();
    }

    GxNcSceneContent& Scene() { return *m_Content; }
    // Frees everything early, for tests of what the scene content leaves behind.
    void DropScene() { m_Content.reset(); }

private:
    std::optional<GxNcSceneContent> m_Content;
};
