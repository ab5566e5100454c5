// A widget whose pictures come from an image set: the module row names the
// set and the base name of its pictures (SetImagePath can name them too).
#pragma once

#include "ui/GxTaskUIBase.h"
#include "ui/GxWidgetImages.h"

class GxTaskUIImageSetWidget : public GxTaskUIBase {
public:
    using GxTaskUIBase::GxTaskUIBase;

    // Also takes the image set (from the UI image set folder) and base name.
    void ApplyModule(const DBUIModuleRow& row) override
    {
        GxTaskUIBase::ApplyModule(row);
        m_Source.ApplyModule(row);
    }
    bool SetImagePath(std::u16string_view path) override
    {
        m_Source.SetImagePath(path);
        return true;
    }

    const std::u16string& GetImageSetName() const { return m_Source.m_ImageSetName; }
    const std::u16string& GetImageName() const { return m_Source.m_ImageName; }

protected:
    GxWidgetImageSource m_Source;
};
