// A gauge bar: a back picture, the bar cut to the share of the range the
// value fills, and a front picture over it. A timed change fills from the
// old value to the new one.
#pragma once

#include "ui/GxTaskUIImageSetWidget.h"

class GxTaskUIHBarIs : public GxTaskUIImageSetWidget {
public:
    static constexpr int kUIType = 41;

    GxTaskUIHBarIs(GxTaskBase* parent, std::u16string_view name = {}, std::u16string_view localName = {},
                   int localIndex = 0)
        : GxTaskUIImageSetWidget(parent, name, localName, localIndex, kUIType)
    {
    }

    bool LoadImages() override;
    void ReleaseImages() override;
    // The value stays within the range; any timed change ends.
    void SetChecked(bool checked) override { SetValue(checked ? 1.0 : 0.0); }
    void SetValueInt(int value) override { SetValue(value); }
    void SetValue(double value) override;
    void SetMax(double value) override;
    void SetMin(double value) override;
    int Update(int step, int64_t elapsedUs) override;
    int Draw(int drawCode, int layer) override;
    bool Save(GxContentWriterBase& writer) override;
    bool Load(GxContentReaderBase& reader) override;

    virtual void SetValueTimed(int value, int ms) { SetValueTimed(static_cast<double>(value), ms); }
    virtual void SetValueTimed(double value, int ms);
    virtual void FinishChange();
    virtual bool IsChanging() const { return m_ChangeTimeLeft > 0; }
    virtual int GetImageIndex() const { return m_ImageIndex; }
    virtual void SetPatternIndex(int index) { m_PatternIndex = index; }
    virtual int GetPatternIndex() const { return m_PatternIndex; }
    virtual int GetPatternCount() const;

    // The value the bar shows now: the old value blending into the new one
    // while a change runs.
    double GetShownValue() const;

private:
    enum Picture { kFront, kBar, kBack, kPictureCount };

    void ClampInto(double& value) const;
    void DrawBar(const GxMatrix& world, int filled, float opacity) const;

    const GxNcOriginImage* m_Pictures[kPictureCount] = {};
    int32_t m_ImageIndex = 0;
    int32_t m_PatternIndex = 0;
    double m_OldValue = 0.0;
    int32_t m_ChangeTimeLeft = 0;
    int32_t m_ChangeTimeTotal = 0;
};
