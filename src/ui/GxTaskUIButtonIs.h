// A button drawn from an image set: one origin image per state, found by a
// base name and a fixed suffix ("_off", "_on", "_over", "_na"). It reacts
// inside its client rectangle and reports a press on button down.
#pragma once

#include <string>

#include "ui/GxTaskUIImageSetWidget.h"

enum GxButtonImageSlot : int {
    kGxButtonOff = 0,
    kGxButtonOn = 1,
    kGxButtonOver = 2,
    kGxButtonDisabled = 3,
    kGxButtonOnOver = 4,
    kGxButtonOnDisabled = 5,
    kGxButtonImageSlots = 6,
};

class GxTaskUIButtonIs : public GxTaskUIImageSetWidget {
public:
    static constexpr int kUIType = 18;

    GxTaskUIButtonIs(GxTaskBase* parent, std::u16string_view name = {}, std::u16string_view localName = {},
                     int localIndex = 0, int uiType = kUIType);

    void ResetInputState() override;
    bool LoadImages() override;
    void ReleaseImages() override;
    int Update(int step, int64_t elapsedUs) override;
    int Draw(int drawCode, int layer) override;
    bool Save(GxContentWriterBase& writer) override;
    bool Load(GxContentReaderBase& reader) override;

    virtual int GetImageIndex() const { return m_ImageIndex; }

    // The image in a slot after the missing-image substitutions; may be null.
    const GxNcOriginImage* GetImage(int slot) const { return m_Images[slot]; }
    // The image Draw shows now.
    virtual const GxNcOriginImage* ChooseImage();

protected:
    bool IsInside(const GxVec4& worldPos, float x, float y) const override { return HitTestClient(worldPos, x, y); }
    // How the messages of this class begin ("GxTaskUIButtonIs/").
    virtual std::u16string_view LogPrefix() const { return u"GxTaskUIButtonIs/"; }
    // Fills the slots that have no image of their own.
    virtual void SubstituteMissingImages();
    virtual float ImageOpacity() const;

    const GxNcOriginImage* m_Images[kGxButtonImageSlots] = {};
    int32_t m_ImageIndex = 0;
    int32_t m_PatternIndex = 0;
};
