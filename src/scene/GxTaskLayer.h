// An actor that shows one piece of scene content: a background or event
// picture, a standing character with face parts, a pattern, a motion, a
// solid colour, a movie or a texture. Changing the content cross-fades from
// the old one, kept in the other slot, to the new one.
#pragma once

#include <string>
#include <vector>

#include "scene/GxLayerContent.h"
#include "scene/GxTaskActor.h"
#include "task/GxTransitParam.h"

class GxMoviePlayerBase;

class GxTaskLayer : public GxTaskActor {
public:
    // Every content gets `subLayerCount` face-part slots.
    explicit GxTaskLayer(GxTaskBase* parent, std::u16string_view name = {}, std::u16string_view localName = {},
                         int localIndex = 0, size_t subLayerCount = 0);

    int Update(int step, int64_t elapsedUs) override;
    // Enters the layer into draw layer 5, sorted by m_OrderZ.
    int CollectRender(int step, int64_t elapsedUs) override;
    int Draw(int drawCode, int layer) override;
    bool Save(GxContentWriterBase& writer) override;
    // Loads both contents, then rebuilds their resources.
    bool Load(GxContentReaderBase& reader) override;
    // The texture's size for pictures, movies and textures, otherwise 0.
    int GetContentWidth() const override;
    int GetContentHeight() const override;

    // `transitMs` below 1 changes at once. Each first finishes pending actions.
    virtual int GetLayerType() const { return m_LayerType; }
    virtual void SetLayerType(int type) { m_LayerType = type; }
    virtual bool SetProjectContent(std::u16string_view file, std::u16string_view imageSetFolder,
                                   std::u16string_view groupName, std::u16string_view motionName, int startFrame,
                                   int transitMs);
    virtual bool SetPatternContent(std::u16string_view imageSetName, std::u16string_view originImageName,
                                   int patternIndex, int transitMs);
    // A missing file shows the configured substitute picture with its name.
    virtual bool SetPictureContent(std::u16string_view file, int transitMs);
    virtual bool SetColorContent(uint32_t argb, int transitMs);
    virtual bool SetMovieContent(std::u16string_view file, int width, int height, int loopCount, double loopStart,
                                 int volume, bool autoDisappear, int transitMs);
    virtual bool SetBlankContent(int width, int height, int transitMs);
    virtual bool SetTextureContent(std::u16string_view file, int transitMs);
    virtual bool SetMultiTextureContent(const std::vector<std::u16string>& files, int transitMs);
    virtual bool SetEmptyContent(int transitMs);
    virtual bool LoadSubLayer(std::u16string_view file, int index);
    virtual void ResetLayer();
    virtual GxLayerContent& GetCurrentContent() { return m_Contents[m_IndexPos]; }
    // The movie operations act only while the current content is a movie.
    virtual void StopMovie();
    // Plays the movie again from its start, with its loop start and loops.
    virtual bool RestartMovie(int volume);
    // The volume a movie reloaded from a saved game plays at.
    void SetMovieVolume(int volume) { m_LastMovieVolume = volume; }
    virtual GxMoviePlayerBase* GetMoviePlayer();
    virtual bool IsMoviePlaying();
    // The playing position in seconds.
    virtual float GetMovieTime();
    virtual void StartShake(const GxVec4& amplitude, int ms);
    virtual void StopShake();
    virtual bool IsTransiting() const { return m_Transit.m_Transit; }
    virtual bool EndTransit();
    virtual void SetMovieAutoDisappearTime(int ms) { m_MovieAutoDisappearTime = ms; }
    virtual int GetMovieAutoDisappearTime() const { return m_MovieAutoDisappearTime; }
    virtual void SetLocalTransitMode(int mode) { m_LocalTransitMode = mode; }
    virtual int GetLocalTransitMode() const { return m_LocalTransitMode; }
    // Centres the content on a 1024 x 768 screen, whatever the real size.
    virtual void CenterOnScreen();

    const GxLayerContent& GetContent(int slot) const { return m_Contents[slot == 1 ? 1 : 0]; }
    int GetIndexPos() const { return m_IndexPos; }
    const GxTransitParam& GetTransit() const { return m_Transit; }
    bool IsSubstituteShown() const { return m_SubstituteShown; }

private:
    GxLayerContent& OldContent() { return m_Contents[1 - m_IndexPos]; }
    // The steps every content change starts with: finish the actions and
    // switch to the other, cleared slot.
    GxLayerContent& BeginContentChange();
    // Starts the cross-fade, or clears the old slot at once.
    void EndContentChange(int transitMs);
    bool LoadProject(GxLayerContent& content);
    bool LoadPattern(GxLayerContent& content);
    bool LoadPicture(GxLayerContent& content, std::u16string_view file);
    bool LoadTexture(GxLayerContent& content);
    bool CreateMovieTexture(GxLayerContent& content);
    // Opens the content's movie on its channel and plays it from `seconds`.
    bool PlayMovie(GxLayerContent& content, double seconds);
    // A saved movie continues where and with the loops it was at.
    void TakeMoviePositions();
    void DisappearFinishedMovie();
    void Reload(GxLayerContent& content);
    void UpdateContent(GxLayerContent& content);
    void Shake();
    void DrawContent(GxLayerContent& content, float factor);
    void DrawMotionContent(GxLayerContent& content, uint32_t diffuse, uint32_t second);
    void DrawPicture(const GxLayerContent& content, uint32_t diffuse, uint32_t second) const;
    void DrawTexture(const GxLayerContent& content, uint32_t diffuse, uint32_t second) const;
    void DrawSubstituteName();

    GxLayerContent m_Contents[2];
    int32_t m_LayerType = 0;
    int32_t m_IndexPos = 0;
    GxTransitParam m_Transit;
    bool m_Shake = false;
    GxVec4 m_ShakeAmplitude;
    int32_t m_ShakeTimeLeft = 0;
    int32_t m_ShakeTimeTotal = 0;
    int32_t m_MovieAutoDisappearTime = 0;
    int32_t m_LocalTransitMode = 1;
    bool m_SubstituteShown = false;
    // Not saved: a movie reloaded from a saved game plays at the volume the
    // layer's movies were last given.
    int32_t m_LastMovieVolume = 0;
};

// The old and new contents' strengths at transition progress `t` (0..1).
struct GxLayerFade {
    float oldFactor;
    float newFactor;
};
GxLayerFade GxLayerFadeAt(int localTransitMode, float t);
