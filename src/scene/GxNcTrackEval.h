// Evaluating key-frame tracks at a motion time: the layer's loop rule picks
// the effective time, a binary search the segment, and the start key's mode
// the curve between the segment's two keys.
#pragma once

#include <cstdint>

#include "scene/GxNcProject.h"

// The time a layer's tracks are evaluated at.
struct GxNcTrackClock {
    int32_t time = 0;
    int32_t loopLength = 1;
    bool looping = false;
};

// `time` and `loopLength` are the motion's; the layer's loop mode adjusts them.
GxNcTrackClock GxNcLayerClock(const GxNcLayerTrack& layer, int32_t time, int32_t loopLength);

// Stepped tracks: the segment's start key, or null for the default.
const GxNcImageKey* GxNcEvalImage(const std::vector<GxNcImageKey>& keys, const GxNcTrackClock& clock);
const GxNcVector2Key* GxNcEvalStepVector2(const std::vector<GxNcVector2Key>& keys, const GxNcTrackClock& clock);
const GxNcIntKey* GxNcEvalStepInt(const std::vector<GxNcIntKey>& keys, const GxNcTrackClock& clock);

// Interpolated tracks; `fallback` is the value without keys.
GxVector4 GxNcEvalVector(const std::vector<GxNcVectorKey>& keys, const GxNcTrackClock& clock, const GxVector4& fallback);
float GxNcEvalFloat(const std::vector<GxNcFloatKey>& keys, const GxNcTrackClock& clock, float fallback);
GxNcVertexValues GxNcEvalVertex(const std::vector<GxNcVertexKey>& keys, const GxNcTrackClock& clock,
                                const GxNcVertexValues& fallback);

// The curve of interpolation mode `mode` with parameter `p` at s in 0..1,
// from `start` to `end`.
float GxNcInterpolate(float start, float end, uint32_t mode, float p, float s);
