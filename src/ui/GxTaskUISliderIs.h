// Sliders: a knob picture over a track picture; the value follows a click on
// the track (the knob glides there) or a drag of the knob, reports kind 19
// and passes every new value to a linked widget. The vertical slider is the
// horizontal one turned: y for x, heights for widths.
#pragma once

#include "ui/GxTaskUIImageSetWidget.h"

class GxTaskUISliderIs : public GxTaskUIImageSetWidget {
public:
    void ResetInputState() override;
    bool LoadImages() override;
    void ReleaseImages() override;
    // The value stays within the range; the knob goes to it at once.
    void SetChecked(bool checked) override { SetValue(checked ? 1.0 : 0.0); }
    void SetValueInt(int value) override { SetValue(value); }
    void SetValue(double value) override;
    void SetMax(double value) override;
    void SetMin(double value) override;
    int Update(int step, int64_t elapsedUs) override;
    int Draw(int drawCode, int layer) override;
    // A drag does not survive a load.
    bool Load(GxContentReaderBase& reader) override;
    int OnMouseMove(const GxMousePos& pos, uint32_t keyFlags) override;
    int OnLButtonDown(const GxMousePos& pos, uint32_t keyFlags, bool isDouble) override;
    int OnLButtonUp(const GxMousePos& pos, uint32_t keyFlags) override;
    // The track widened by half the knob at both ends.
    bool HitTestClient(const GxVec4& worldPos, float x, float y) const override;

    virtual bool HitTestKnob(const GxVec4& worldPos, float x, float y) const;
    // Value to knob offset along the track and back; offsets run 0..track length.
    virtual float ValueToOffset(double value) const;
    virtual double OffsetToValue(double offset) const;
    virtual double DistanceToValue(double distance) const;
    virtual void SetLinkedWidget(GxTaskUIBase* widget) { m_Linked = widget; }

    bool IsDragging() const { return m_Dragging; }
    float GetKnobTarget() const { return Along(m_TargetOffset); }
    float GetKnobShown() const { return Along(m_ShownOffset); }
    int GetImageIndex() const { return m_ImageIndex; }

protected:
    GxTaskUISliderIs(GxTaskBase* parent, std::u16string_view name, std::u16string_view localName, int localIndex,
                     int uiType, bool vertical);

    bool IsInside(const GxVec4& worldPos, float x, float y) const override { return HitTestClient(worldPos, x, y); }

private:
    enum Picture { kOff, kOn, kOver, kDisabled, kBack, kBackDisabled, kPictureCount };

    float Along(const GxVec4& v) const { return m_Vertical ? v.y : v.x; }
    float Along(const GxMousePos& p) const { return m_Vertical ? p.y : p.x; }
    GxVec4 OnAxis(float offset) const;
    int TrackLength() const { return m_Vertical ? m_ClientHeight : m_ClientWidth; }
    int TrackStart() const { return m_Vertical ? m_ClientTop : m_ClientLeft; }
    int KnobLength() const { return m_Vertical ? m_KnobHeight : m_KnobWidth; }
    void ReportValue();
    void Glide();

    bool m_Vertical;
    std::u16string_view m_LogPrefix;
    const GxNcOriginImage* m_Pictures[kPictureCount] = {};
    int m_KnobWidth = 0;
    int m_KnobHeight = 0;
    GxVec4 m_TargetOffset;
    GxVec4 m_ShownOffset;
    int m_GlideCount = 0;
    bool m_Dragging = false;
    float m_DragStart = 0.0f;
    double m_DragStartValue = 0.0;
    int m_ImageIndex = 0;
    GxTaskUIBase* m_Linked = nullptr;
};

class GxTaskUIHSliderIs : public GxTaskUISliderIs {
public:
    static constexpr int kUIType = 30;

    GxTaskUIHSliderIs(GxTaskBase* parent, std::u16string_view name = {}, std::u16string_view localName = {},
                      int localIndex = 0)
        : GxTaskUISliderIs(parent, name, localName, localIndex, kUIType, false)
    {
    }
};

class GxTaskUIVSliderIs : public GxTaskUISliderIs {
public:
    static constexpr int kUIType = 31;

    GxTaskUIVSliderIs(GxTaskBase* parent, std::u16string_view name = {}, std::u16string_view localName = {},
                      int localIndex = 0)
        : GxTaskUISliderIs(parent, name, localName, localIndex, kUIType, true)
    {
    }
};
