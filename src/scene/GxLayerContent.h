// What a layer shows in one of its two slots: a motion of a project, a
// pattern of an image set, a picture (with face-part sub-layers), a solid
// colour, a movie, a blank or loaded texture, or nothing. The stored names
// and sizes are saved; the resources are rebuilt from them after a load.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/GxGeometry.h"
#include "gfx/GxTexture.h"
#include "gfx/GxTextureFlex.h"
#include "gfx/GxTextureMovie.h"
#include "scene/GxNcMotionSnapShot.h"

class GxContentWriterBase;
class GxContentReaderBase;
class GxMoviePlayerBase;
class GxNcProjectEx;
class GxNcProjectFactory;
class GxNcCrammedImageSet;
class GxNcCrammedImageSetFactory;
struct GxNcOriginImage;

enum GxLayerContentType : int32_t {
    kGxContentEmpty = 0,
    kGxContentProject = 1,
    kGxContentPattern = 2,
    kGxContentPicture = 3,
    kGxContentColor = 5,
    kGxContentMovie = 6,
    kGxContentBlank = 7,
    kGxContentTexture = 8,
};

// A face part over a picture content.
class GxSubLayerContent {
public:
    virtual ~GxSubLayerContent() = default;
    virtual bool Save(GxContentWriterBase& writer) const;
    virtual bool Load(GxContentReaderBase& reader);
    // Releases the picture and forgets the name, size and offset.
    void Clear();

    std::unique_ptr<GxTextureFlex> picture;
    int32_t m_Alpha = 255;
    std::u16string m_ContentFileName;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    GxVector2 m_OffsetPos;
};

class GxLayerContent {
public:
    explicit GxLayerContent(size_t subLayerCount = 0);
    GxLayerContent(const GxLayerContent&) = delete;
    GxLayerContent& operator=(const GxLayerContent&) = delete;
    virtual ~GxLayerContent();

    virtual bool Save(GxContentWriterBase& writer) const;
    // Clears first; the resources are not rebuilt here.
    virtual bool Load(GxContentReaderBase& reader);
    // Back to an empty content, releasing what it holds (a movie's channel
    // is closed, so it stops writing into the texture that goes with it);
    // the number of sub-layer slots stays.
    void Clear();
    // The player on m_MyChannel while it plays into this content's movie
    // texture; null once the channel went to another movie or was closed.
    GxMoviePlayerBase* GetMoviePlayer() const;
    // What a movie, blank or loaded texture content draws; null for others.
    const GxTextureBase* GetSpriteTexture() const;

    // Takes one reference each; Clear gives them back to the same factory.
    void HoldProject(GxNcProjectFactory& factory, GxNcProjectEx* held);
    void HoldImageSet(GxNcCrammedImageSetFactory& factory, GxNcCrammedImageSet* held);
    GxNcProjectEx* GetProject() const { return m_Project; }
    GxNcCrammedImageSet* GetImageSet() const { return m_ImageSet; }

    int32_t m_ContentType = kGxContentEmpty;
    std::unique_ptr<GxTextureFlex> picture;
    std::unique_ptr<GxTexture> texture;
    std::unique_ptr<GxTextureMovie> movie;
    GxNcMotionSnapShotEx snapshot;
    int32_t m_Alpha = 255;
    std::u16string m_ContentFileName;
    std::vector<std::u16string> m_MultiContentFileName;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    const GxNcOriginImage* originImage = nullptr;
    std::u16string m_ImageName;
    int32_t m_PatternIndex = 0;
    int32_t m_FrameCount = 0;
    std::u16string m_MotionGroupName;
    std::u16string m_MotionName;
    GxMatrix m_MatWorld;
    GxFColor m_SolidColor{1, 1, 1, 1};
    uint32_t m_MyChannel = 0;
    int32_t m_LoopCount = 0;
    double m_LoopStartPos = 0.0;
    double m_MovieCurrentTime = 0.0;
    bool m_MovieAutoDisappear = true;
    std::vector<GxSubLayerContent> subLayers;

private:
    GxNcProjectEx* m_Project = nullptr;
    GxNcProjectFactory* m_ProjectFactory = nullptr;
    GxNcCrammedImageSet* m_ImageSet = nullptr;
    GxNcCrammedImageSetFactory* m_ImageSetFactory = nullptr;
};
