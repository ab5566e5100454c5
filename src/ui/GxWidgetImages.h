// Where an image-set widget's pictures come from: the set (named like
// "uigis/<set>.gis") and the base name its pictures' names start with. The
// set is fetched from the scene content's pool, where the screen put it.
#pragma once

#include <string>
#include <string_view>

struct DBUIModuleRow;
struct GxNcOriginImage;
class GxNcCrammedImageSet;

class GxWidgetImageSource {
public:
    // The UI image set folder + the row's ImageSetName + ".gis", and its ImageName.
    void ApplyModule(const DBUIModuleRow& row);
    // Everything up to the last "\\", "/" or ":" (without it) + ".gis", and the rest.
    void SetImagePath(std::u16string_view path);
    // The pool's set, or null after logging `missingFormat` (one of the
    // classes' own constant messages) with the set's and the widget's names.
    const GxNcCrammedImageSet* FetchSet(std::u16string_view missingFormat, std::u16string_view widgetName) const;
    // The picture named base name + `suffix` in `set`, or null.
    const GxNcOriginImage* Find(const GxNcCrammedImageSet* set, std::u16string_view suffix) const;

    std::u16string m_ImageName;
    std::u16string m_ImageSetName;
};
