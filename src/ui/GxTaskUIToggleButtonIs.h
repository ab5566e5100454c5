// Buttons that keep a checked state: the toggle flips on each press, the
// radio button checks itself and unchecks the radio buttons of its group
// beside it. Both draw checked and hovered states of their own.
#pragma once

#include "ui/GxTaskUIButtonIs.h"

class GxTaskUIToggleButtonIs : public GxTaskUIButtonIs {
public:
    static constexpr int kUIType = 19;

    GxTaskUIToggleButtonIs(GxTaskBase* parent, std::u16string_view name = {}, std::u16string_view localName = {},
                           int localIndex = 0, int uiType = kUIType)
        : GxTaskUIButtonIs(parent, name, localName, localIndex, uiType)
    {
    }

    bool Save(GxContentWriterBase& writer) override;
    bool Load(GxContentReaderBase& reader) override;
    const GxNcOriginImage* ChooseImage() override;

    virtual void SetAutoToggle(bool on) { m_AutoToggleFlag = on; }
    virtual bool GetAutoToggle() const { return m_AutoToggleFlag; }

protected:
    void OnPressed() override;
    std::u16string_view LogPrefix() const override { return u"GxTaskUIToggleButtonIs/"; }
    void SubstituteMissingImages() override;

    bool m_AutoToggleFlag = true;
};

class GxTaskUIRadioButtonIs : public GxTaskUIToggleButtonIs {
public:
    static constexpr int kUIType = 20;

    GxTaskUIRadioButtonIs(GxTaskBase* parent, std::u16string_view name = {}, std::u16string_view localName = {},
                          int localIndex = 0)
        : GxTaskUIToggleButtonIs(parent, name, localName, localIndex, kUIType)
    {
    }

    // Unchecks the radio buttons of the same group under the same parent,
    // then checks this one.
    virtual void SelectInGroup();

protected:
    void OnPressed() override;
};
