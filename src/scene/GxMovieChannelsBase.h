// What a layer asks of movie playback. Playback lives above the scene (it
// needs the sound mixer and a decoding thread), so layers reach it through
// these two interfaces: the movie system implements the channels and its
// players the player, and the current movie system is found here. Without
// one (tests and tools that own none) layers cannot show movies.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/GxCurrentInstance.h"

class GxTextureMovie;

class GxMoviePlayerBase {
public:
    // `loops`: 0 plays once, n > 0 replays n more times, negative forever.
    virtual bool Play(int loops, int32_t volume) = 0;
    virtual void Stop() = 0;
    virtual void SetLoopStart(double seconds) = 0;
    virtual double GetCurrentPosition() = 0;
    virtual void SetCurrentPosition(double seconds) = 0;
    // Loops left while playing, else 0.
    virtual int GetLoopsLeft() const = 0;
    virtual bool IsPlaying() const = 0;
    // Where the pictures go; null while nothing is open.
    virtual GxTextureMovie* GetTexture() const = 0;

protected:
    ~GxMoviePlayerBase() = default;
};

class GxMovieChannelsBase {
public:
    // The channel gets a new player whatever the result; a failed one plays nothing.
    virtual bool Open(int index, std::u16string_view path, GxTextureMovie* texture, bool withSound) = 0;
    virtual void Close(int index) = 0;
    // Null for an empty channel or a number out of range.
    virtual GxMoviePlayerBase* GetPlayer(int index) = 0;

    static GxMovieChannelsBase* GetCurrent() { return GxCurrentInstance<GxMovieChannelsBase>::Get(); }

protected:
    ~GxMovieChannelsBase() = default;
};
