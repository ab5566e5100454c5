// Buttons: their images from the screen's image set pool, the pressed and
// hovered states, drawing and saving.
#include "ui/GxTaskUIButtonIs.h"

#include "base/GxLog.h"
#include "data/GxContentReaderBase.h"
#include "data/GxContentWriterBase.h"
#include "gfx/GxGraphics.h"
#include "scene/GxNcCrammedImageSet.h"
#include "scene/GxNcPatternDraw.h"

namespace {

constexpr std::u16string_view kSuffixes[kGxButtonImageSlots] = {u"_off.png", u"_on.png",     u"_over.png",
                                                               u"_na.png",  u"_onover.png", u"_onna.png"};

}  // namespace

// Also marks the task as a button, on top of the kinds the base classes add, so checks through
// HasKind(GxTaskKind::kButton) match it.
GxTaskUIButtonIs::GxTaskUIButtonIs(GxTaskBase* parent, std::u16string_view name, std::u16string_view localName,
                                   int localIndex, int uiType)
    : GxTaskUIImageSetWidget(parent, name, localName, localIndex, uiType)
{
    AddKind(GxTaskKind::kButton);
}

void GxTaskUIButtonIs::ResetInputState()
{
    // The base state is reset first, then the image goes back to the off slot so a hover or press
    // picture shown earlier is not kept.
    GxTaskUIBase::ResetInputState();
    m_ImageIndex = 0;
}

bool GxTaskUIButtonIs::LoadImages()
{
    // A null set fails the load before any slot is touched, so the images found by an earlier load
    // stay in place.
    const GxNcCrammedImageSet* set =
        m_Source.FetchSet(std::u16string(LogPrefix()) + u"ImageSet wasn't Loaded:%s [%s]\n", GetDebugName());
    if (!set) {
        return false;
    }
    for (int slot = 0; slot < kGxButtonImageSlots; ++slot) {
        // Find may give null for a suffix with no picture, and all six slots are looked up before
        // any substitution runs.
        m_Images[slot] = m_Source.Find(set, kSuffixes[slot]);
    }
    // The substitution runs before the off check, so a missing off picture also leaves the
    // disabled slot null, because that slot copies off.
    SubstituteMissingImages();
    const GxNcOriginImage* off = m_Images[kGxButtonOff];
    if (!off) {
        ErrorLog(u"%sImage not found:%s [%s]\n", LogPrefix(),
                 m_Source.m_ImageName + std::u16string(kSuffixes[kGxButtonOff]), GetDebugName());
        return false;
    }
    // Only a width of 0 triggers this, and the height is then replaced too: with width 0, height
    // 30 and a 64x32 first pattern, the size becomes 64x32.
    if (m_Width == 0 && !off->patterns.empty()) {
        m_Width = off->patterns.front().m_Width;
        m_Height = off->patterns.front().m_Height;
    }
    // The margins count on both sides: width 64 and client left 4 give a client width of 56. The
    // height follows the same width test.
    if (m_ClientWidth == 0) {
        m_ClientWidth = m_Width - 2 * m_ClientLeft;
        m_ClientHeight = m_Height - 2 * m_ClientTop;
    }
    return true;
}

// A plain button uses the first four slots: a missing "on" shows "over",
// a missing "na" shows "off".
void GxTaskUIButtonIs::SubstituteMissingImages()
{
    // The on-over and on-disabled slots are cleared even when their pictures exist, so a plain
    // button never draws them.
    m_Images[kGxButtonOnOver] = m_Images[kGxButtonOnDisabled] = nullptr;
    if (!m_Images[kGxButtonOn]) m_Images[kGxButtonOn] = m_Images[kGxButtonOver];
    if (!m_Images[kGxButtonDisabled]) m_Images[kGxButtonDisabled] = m_Images[kGxButtonOff];
}

void GxTaskUIButtonIs::ReleaseImages()
{
    for (const GxNcOriginImage*& image : m_Images) {
        image = nullptr;
    }
}

int GxTaskUIButtonIs::Update(int step, int64_t elapsedUs)
{
    const int elapsedMs = static_cast<int>(elapsedUs / 1000);
    UpdateActions(elapsedMs);
    // The leave check runs before the image is chosen, so a pointer that has just left resets the
    // hover count and the off picture shows in this same update.
    UpdateLeave();
    // The pressed image shows for the one frame after the press.
    m_ImageIndex = m_EventState == kGxUIPress ? kGxButtonOn : m_HoverCount != 0 ? kGxButtonOver : kGxButtonOff;
    // A press is set by OnLButtonDown between updates. Clearing the state here is what limits the
    // pressed picture to one update.
    m_EventState = 0;
    UpdateTipHelp(elapsedMs);
    // This skips GxTaskUIBase::Update, because the actions, the leave check and the tip timing
    // already ran above and would otherwise run twice.
    return GxTaskFolder::Update(step, elapsedUs);
}

const GxNcOriginImage* GxTaskUIButtonIs::ChooseImage()
{
    // Disabled wins over every state. That slot holds the off picture when no _na picture was
    // found.
    if (!IsEnabled()) {
        return m_Images[kGxButtonDisabled];
    }
    const GxNcOriginImage* image = m_Images[m_ImageIndex];
    // The chosen slot can still be null, for example on when neither _on nor _over exists, so the
    // off picture is the last fallback.
    return image ? image : m_Images[kGxButtonOff];
}

float GxTaskUIButtonIs::ImageOpacity() const
{
    // Both alphas run from 0 to 255 and are multiplied: 255 and 128 give about 0.502.
    return static_cast<float>(m_ImageAlpha) * static_cast<float>(m_Visual.m_Alpha) / 255.0f / 255.0f;
}

int GxTaskUIButtonIs::Draw(int, int)
{
    if (!IsShownByScreen()) {
        return 0;
    }
    // The texture filter is graphics-wide state, so it is set again before every draw.
    GxGraphics::SetTextureFilter(kGxFilterPoint);
    DrawPattern(WorldMatrix(), ChooseImage(), m_PatternIndex, ImageOpacity(), m_Visual.m_Color0, m_Visual.m_Color1,
                m_Visual.m_BlendMode);
    return 0;
}

bool GxTaskUIButtonIs::Save(GxContentWriterBase& writer)
{
    // The fields are written after the base fields in the same order Load reads them.
    if (!GxTaskUIBase::Save(writer)) {
        return false;
    }
    writer.WriteString("m_ImageName", m_Source.m_ImageName);
    writer.WriteString("m_ImageSetName", m_Source.m_ImageSetName);
    writer.WriteS32("m_ImageIndex", m_ImageIndex);
    writer.WriteS32("m_PatternIndex", m_PatternIndex);
    return writer.GetErrorCount() == 0;
}

bool GxTaskUIButtonIs::Load(GxContentReaderBase& reader)
{
    if (!GxTaskUIBase::Load(reader)) {
        return false;
    }
    m_Source.m_ImageName = reader.ReadWideString("m_ImageName");
    m_Source.m_ImageSetName = reader.ReadWideString("m_ImageSetName");
    // A damaged slot number must not index past the six images.
    const int32_t index = reader.ReadS32("m_ImageIndex");
    m_ImageIndex = index >= 0 && index < kGxButtonImageSlots ? index : 0;
    m_PatternIndex = reader.ReadS32("m_PatternIndex");
    return reader.GetErrorCount() == 0;
}
