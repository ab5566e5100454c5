// Image-set widgets' picture source; see the header.
#include "ui/GxWidgetImages.h"

#include "base/GxLog.h"
#include "data/GxDBTables.h"
#include "data/GxSystemConfig.h"
#include "scene/GxNcCrammedImageSet.h"
#include "scene/GxNcSceneContent.h"

void GxWidgetImageSource::ApplyModule(const DBUIModuleRow& row)
{
    // No separator is inserted between the folder and the set name, so the folder string has to
    // end with its own.
    m_ImageSetName = std::u16string(GxSystemConfig::GetFolder(GxFolderRole::UiGis)) + row.ImageSetName + u".gis";
    m_ImageName = row.ImageName;
}

void GxWidgetImageSource::SetImagePath(std::u16string_view path)
{
    // "ui/title/btn" gives the set "ui/title.gis" and the image "btn". A path with no separator
    // gives the set ".gis" and uses the whole path as the image name.
    const size_t separator = path.find_last_of(u"\\/:");
    const bool hasFolder = separator != std::u16string_view::npos;
    m_ImageSetName = std::u16string(path.substr(0, hasFolder ? separator : 0)) + u".gis";
    m_ImageName = path.substr(hasFolder ? separator + 1 : 0);
}

const GxNcCrammedImageSet* GxWidgetImageSource::FetchSet(std::u16string_view missingFormat,
                                                         std::u16string_view widgetName) const
{
    GxNcSceneContent* content = GxNcSceneContent::Current();
    // With no current scene content, the set is null and the same message is logged.
    const GxNcCrammedImageSet* set = content ? content->ImageSetPool().Get(m_ImageSetName) : nullptr;
    if (!set) {
        ErrorLog(missingFormat, m_ImageSetName, widgetName);
    }
    return set;
}

const GxNcOriginImage* GxWidgetImageSource::Find(const GxNcCrammedImageSet* set, std::u16string_view suffix) const
{
    // The suffix is appended to the stored base name to form the picture's full name.
    return FindOriginImage(set, m_ImageName + std::u16string(suffix));
}
