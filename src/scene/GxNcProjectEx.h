// A shared layer-animation project: the loaded records plus the image sets
// it holds a reference on. Its factory owns it; the count never deletes it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/GxObjectRefCountNotAutoDelete.h"
#include "scene/GxNcProject.h"

class GxNcCrammedImageSetFactory;

class GxNcProjectEx : public GxNcProject, public GxObjectRefCountNotAutoDelete {
public:
    // The project takes and gives back its image sets through `imageSets`,
    // which must outlive it.
    explicit GxNcProjectEx(GxNcCrammedImageSetFactory& imageSets);
    ~GxNcProjectEx() override;

    // At zero references the image sets are released and the records go.
    void Release() override;

    // Replaces the content with the file at `path` (extension swapped to
    // ".gnc"); image sets come from `imageSetFolder`. False when the file
    // cannot be read; the project is then empty.
    bool Load(std::u16string_view path, std::u16string_view imageSetFolder, bool loadTexturesNow);

    const std::vector<std::u16string>& GetImageSetNames() const { return m_ImageSetNames; }
    const std::u16string& GetProjectFolder() const { return m_ProjectFolder; }
    const std::u16string& GetImageSetFolder() const { return m_ImageSetFolder; }

private:
    bool ReadFile(std::u16string_view path);
    void LoadImageSets(bool loadTexturesNow);
    void ResolveImageKeys();
    void ResolveOriginImage(const GxNcMotionGroup& group, const GxNcMotion& motion, const GxNcLayerTrack& layer,
                            GxNcImageKey& key) const;
    void ResolveNestedMotion(const GxNcMotionGroup& group, const GxNcMotion& motion, const GxNcLayerTrack& layer,
                             GxNcImageKey& key) const;
    void ReleaseImageSets();

    GxNcCrammedImageSetFactory& m_ImageSets;
    std::vector<std::u16string> m_ImageSetNames;
    std::u16string m_ProjectFolder;
    std::u16string m_ImageSetFolder;
};
