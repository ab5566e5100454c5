// Panels showing one picture of an image set (base name + ".png"): plain,
// animated through the picture's patterns, or with a text over it. They
// react on their full rectangle.
#pragma once

#include "ui/GxTaskUIImageSetWidget.h"
#include "ui/GxWidgetText.h"

class GxTaskUIPanelIs : public GxTaskUIImageSetWidget {
public:
    static constexpr int kUIType = 15;

    GxTaskUIPanelIs(GxTaskBase* parent, std::u16string_view name = {}, std::u16string_view localName = {},
                    int localIndex = 0, int uiType = kUIType)
        : GxTaskUIImageSetWidget(parent, name, localName, localIndex, uiType)
    {
    }

    // Without an image name there is no picture and no size, and that is fine.
    bool LoadImages() override;
    void ReleaseImages() override { m_Image = nullptr; }
    int Draw(int drawCode, int layer) override;
    bool Save(GxContentWriterBase& writer) override;
    bool Load(GxContentReaderBase& reader) override;

    virtual void SetPatternIndex(int index) { m_PatternIndex = index; }
    virtual int GetPatternIndex() const { return m_PatternIndex; }
    // 0 without a picture.
    virtual int GetPatternCount() const;

protected:
    // The class's messages for a missing set and a missing picture.
    virtual std::u16string_view MissingSetFormat() const { return u"GxTaskUIPanelIs/ImageSet wasn't Loaded:%s [%s]\n"; }
    virtual std::u16string_view MissingImageFormat() const { return u"GxTaskUIPanelIs/Image not found:%s [%s]\n"; }
    void DrawPicture() const;

    const GxNcOriginImage* m_Image = nullptr;
    int32_t m_PatternIndex = 0;
};

class GxTaskUIAnimePanelIs : public GxTaskUIPanelIs {
public:
    static constexpr int kUIType = 16;

    GxTaskUIAnimePanelIs(GxTaskBase* parent, std::u16string_view name = {}, std::u16string_view localName = {},
                         int localIndex = 0)
        : GxTaskUIPanelIs(parent, name, localName, localIndex, kUIType)
    {
    }

    // Steps to the next pattern on every m_AnimeSpeed-th update.
    int Update(int step, int64_t elapsedUs) override;

protected:
    std::u16string_view MissingSetFormat() const override
    {
        return u"GxTaskUIAnimePanelIs/ImageSet wasn't Loaded:%s[%s]\n";
    }
    std::u16string_view MissingImageFormat() const override
    {
        return u"GxTaskUIAnimePanelIs/Image not found:%s.png[%s]\n";
    }
};

class GxTaskUITextPanelIs : public GxTaskUIPanelIs {
public:
    static constexpr int kUIType = 17;

    GxTaskUITextPanelIs(GxTaskBase* parent, std::u16string_view name = {}, std::u16string_view localName = {},
                        int localIndex = 0);

    // Also takes the module's font.
    void ApplyModule(const DBUIModuleRow& row) override;
    // The picture, then the text as a text button draws it.
    int Draw(int drawCode, int layer) override;
    bool Save(GxContentWriterBase& writer) override;
    bool Load(GxContentReaderBase& reader) override;

    virtual void SetTextFontIndex(int index);
    virtual void SetTextColor(uint32_t argb) { m_Style.m_TextColor = argb; }
    virtual void SetEdgeColor(uint32_t argb) { m_Style.m_EdgeColor = argb; }
    virtual void SetAutoAlign(int align) { m_AutoAlign = align; }
    virtual int GetAutoAlign() const { return m_AutoAlign; }

private:
    GxWidgetTextStyle m_Style;
    int32_t m_AutoAlign = 1;
};
