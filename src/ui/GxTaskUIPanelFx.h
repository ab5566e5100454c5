// A widget drawn as one picture of any size (a window frame), held as a
// tiled texture shared through the flex texture factory. The message, text
// and text-panel windows are panels with text over the picture.
#pragma once

#include "ui/GxTaskUIBase.h"

class GxTextureFlex;

class GxTaskUIPanelFx : public GxTaskUIBase {
public:
    static constexpr int kUIType = 8;

    GxTaskUIPanelFx(GxTaskBase* parent, std::u16string_view name = {}, std::u16string_view localName = {},
                    int localIndex = 0, int uiType = kUIType);
    ~GxTaskUIPanelFx() override;

    int Draw(int drawCode, int layer) override;
    // The picture is the row's image set name and image name joined, + ".png".
    void ApplyModule(const DBUIModuleRow& row) override;
    bool SetImagePath(std::u16string_view path) override;
    // The widget takes the picture's size (0 x 0 without one); a client size
    // of 0 then comes from the size less the client margins on both sides.
    bool LoadImages() override;
    void ReleaseImages() override;

    const std::u16string& GetImagePath() const { return m_ImagePath; }

protected:
    // The frame picture alone, as every panel draws it first.
    void DrawPicture();

private:
    std::u16string m_ImagePath;
    GxTextureFlex* m_Texture = nullptr;
};
