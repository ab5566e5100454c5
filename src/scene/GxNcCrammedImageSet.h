// An image set: source pictures cut into patterns whose pixels live packed in
// a few atlas textures. Shared through its factory; the count never deletes it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/GxGeometry.h"
#include "base/GxObjectRefCountNotAutoDelete.h"

class GxContentReaderBase;
class GxTexture;

struct GxNcCrammedImage {
    std::u16string m_FileName;
    int32_t m_ImageWidth = 0;
    int32_t m_ImageHeight = 0;
    int32_t m_Count = 0;
    uint32_t m_PreserveFlag = 0;
    GxTexture* texture = nullptr;
};

struct GxNcPattern {
    int32_t m_Left = 0;
    int32_t m_Top = 0;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_CrammedImageIndex = -1;
    int32_t m_CrammedOffsetLeft = 0;
    int32_t m_CrammedOffsetTop = 0;
    int32_t m_CrammedLeft = 0;
    int32_t m_CrammedTop = 0;
    int32_t m_CrammedWidth = 0;
    int32_t m_CrammedHeight = 0;
    float m_CenterPosX = 0.0f;
    float m_CenterPosY = 0.0f;
    GxFRect m_CrammedRawUV;
    uint32_t m_NoCutoffFlag = 0;
    const GxNcCrammedImage* atlas = nullptr;
};

struct GxNcOriginImage {
    std::u16string m_FileName;
    int32_t m_ImageWidth = 0;
    int32_t m_ImageHeight = 0;
    uint32_t m_PreserveFlag = 0;
    std::vector<GxNcPattern> patterns;
    GxTexture* wholeImageTexture = nullptr;
};

class GxNcCrammedImageSet : public GxObjectRefCountNotAutoDelete {
public:
    // `key` is the lower-cased requested name; atlases are found beside it.
    GxNcCrammedImageSet(std::u16string_view path, std::u16string_view key);
    ~GxNcCrammedImageSet() override;

    // At zero references the records and their textures go; the object stays.
    void Release() override;

    // Reads everything after the header tag; false when the stored counts do
    // not fit the data.
    bool Read(GxContentReaderBase& reader);
    // Points each pattern at its atlas; bad patterns stay without one.
    void ResolveAtlases();

    const std::u16string& GetFilePath() const { return m_FilePath; }
    const std::u16string& GetFolder() const { return m_Folder; }
    bool IsEconomyMode() const { return m_EconomyMode; }
    const std::vector<GxNcOriginImage>& GetOriginImages() const { return m_OriginImages; }
    std::vector<GxNcCrammedImage>& GetCrammedImages() { return m_CrammedImages; }
    const std::vector<GxNcCrammedImage>& GetCrammedImages() const { return m_CrammedImages; }

private:
    void DestroyRecords();

    std::u16string m_FilePath;
    std::u16string m_Folder;
    std::vector<GxNcOriginImage> m_OriginImages;
    std::vector<GxNcCrammedImage> m_CrammedImages;
    bool m_EconomyMode = false;
};

// Loads the atlas textures of `set` from `folder`; failed atlases keep a null
// texture and the rest still load.
void LoadAttachedTexture(GxNcCrammedImageSet& set, std::u16string_view folder);

// The first origin image named exactly `fileName` (case-sensitive), or null.
const GxNcOriginImage* FindOriginImage(const GxNcCrammedImageSet* set, std::u16string_view fileName);
