// Track evaluation. Segment times are 64-bit so that a loop length added to
// or taken from a key time cannot overflow; the curves are single precision.
#include "scene/GxNcTrackEval.h"

#include <algorithm>
#include <cmath>

namespace {

// Single-precision pi and two pi for the sine curves of modes 3 and 4.
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

// The two keys around a time. When the segment wraps past the end of the loop, endTime lies beyond
// the loop length, or startTime below zero.
template <typename Key>
struct Segment {
    const Key* start = nullptr;  // null: the track's default value
    const Key* end = nullptr;
    int64_t startTime = 0;
    int64_t endTime = 0;
};

// Keys must be sorted by m_Time. Before the first key, a non-looping track gets an empty segment,
// meaning the default value; a looping one wraps from the last key, moved back one loop. For keys
// at 10 and 50 with loop 100, time 5 gives 50-100 = -50 to 10. After the last key, a non-looping
// track holds the last key; a looping one runs to the first key plus one loop, so time 70 gives 50
// to 110.
template <typename Key>
Segment<Key> FindSegment(const std::vector<Key>& keys, const GxNcTrackClock& clock)
{
    Segment<Key> segment;
    if (keys.empty()) return segment;
    const Key& first = keys.front();
    const Key& last = keys.back();
    const int64_t length = clock.loopLength;
    if (clock.time < first.m_Time) {
        if (!clock.looping) return segment;
        return {&last, &first, int64_t{last.m_Time} - length, first.m_Time};
    }
    if (clock.time > last.m_Time) {
        if (!clock.looping) return {&last, &last, last.m_Time, last.m_Time};
        return {&last, &first, last.m_Time, int64_t{first.m_Time} + length};
    }
    // upper_bound finds the first key strictly after the time. The key before it is the start, so
    // a time equal to a key's time starts at that key. Because time is at least the first key's
    // time here, the index never underflows.
    const auto after = std::upper_bound(keys.begin(), keys.end(), clock.time,
                                        [](int32_t time, const Key& key) { return time < key.m_Time; });
    const size_t index = static_cast<size_t>(after - keys.begin()) - 1;
    const Key& start = keys[index];
    // When the start is the last key, the end wraps to the first. Its earlier time is then moved
    // one loop on. With a single key, start and end are that key at the same time.
    const Key& end = keys[(index + 1) % keys.size()];
    int64_t endTime = end.m_Time;
    if (endTime < start.m_Time) endTime += length;
    return {&start, &end, start.m_Time, endTime};
}

// Null only when the track has no keys, or a non-looping track is read before its first key.
template <typename Key>
const Key* Stepped(const std::vector<Key>& keys, const GxNcTrackClock& clock)
{
    return FindSegment(keys, clock).start;
}

float Blend(float a, float b, uint32_t mode, float p, float s)
{
    return GxNcInterpolate(a, b, mode, p, s);
}

GxVector4 Blend(const GxVector4& a, const GxVector4& b, uint32_t mode, float p, float s)
{
    return {Blend(a.x, b.x, mode, p, s), Blend(a.y, b.y, mode, p, s), Blend(a.z, b.z, mode, p, s),
            Blend(a.w, b.w, mode, p, s)};
}

GxNcVertexValues Blend(const GxNcVertexValues& a, const GxNcVertexValues& b, uint32_t mode, float p, float s)
{
    GxNcVertexValues result;
    for (int i = 0; i < 5; ++i) result.v[i] = Blend(a.v[i], b.v[i], mode, p, s);
    return result;
}

// The start key's value is returned for mode 0, at the segment's start, and for a zero-length
// segment, which also keeps s from dividing by zero. Otherwise s is the fraction of the segment
// passed: keys at 10 and 50 with time 30 give s = 0.5. The curve uses the start key's mode and
// m_InterParam0.
template <typename Key, typename Value>
Value Interpolated(const std::vector<Key>& keys, const GxNcTrackClock& clock, const Value& fallback)
{
    const Segment<Key> segment = FindSegment(keys, clock);
    if (!segment.start) return fallback;
    const Key& start = *segment.start;
    if (start.m_InterMode == 0 || clock.time == segment.startTime || segment.startTime == segment.endTime) {
        return start.m_Value;
    }
    const float s = static_cast<float>(clock.time - segment.startTime) /
                    static_cast<float>(segment.endTime - segment.startTime);
    return Blend(start.m_Value, segment.end->m_Value, start.m_InterMode, start.m_InterParam0, s);
}

}  // namespace

float GxNcInterpolate(float start, float end, uint32_t mode, float p, float s)
{
    const float range = end - start;
    switch (mode) {
    case 1:
        return start + range * s;
    case 2:
        // Written from the far end for a positive parameter, as the tool does.
        if (p > 0.0f) return end - range * std::pow(1.0f - s, 1.0f + 4.0f * p);
        return start + range * std::pow(s, 1.0f - 4.0f * p);
    case 3:
        return start + range * (s + std::sin(kPi * s) * p / kPi);
    case 4:
        return start + range * (s + std::sin(kTwoPi * s) * p / kTwoPi);
    default:
        return start;
    }
}

// Any non-zero loop mode loops. Mode 2 loops over the layer's own last time instead of the
// motion's length, and a last time of zero or less pins the time at 0 with length 1. Time is then
// wrapped, so 250 with loop 100 becomes 50.
GxNcTrackClock GxNcLayerClock(const GxNcLayerTrack& layer, int32_t time, int32_t loopLength)
{
    GxNcTrackClock clock{time, loopLength, layer.m_LoopMode != 0};
    if (layer.m_LoopMode == 2) {
        clock.loopLength = layer.m_LastTime;
        if (clock.loopLength <= 0) {
            clock.time = 0;
            clock.loopLength = 1;
        }
    }
    if (clock.loopLength > 0 && clock.looping) clock.time %= clock.loopLength;
    return clock;
}

const GxNcImageKey* GxNcEvalImage(const std::vector<GxNcImageKey>& keys, const GxNcTrackClock& clock)
{
    return Stepped(keys, clock);
}

const GxNcVector2Key* GxNcEvalStepVector2(const std::vector<GxNcVector2Key>& keys, const GxNcTrackClock& clock)
{
    return Stepped(keys, clock);
}

const GxNcIntKey* GxNcEvalStepInt(const std::vector<GxNcIntKey>& keys, const GxNcTrackClock& clock)
{
    return Stepped(keys, clock);
}

GxVector4 GxNcEvalVector(const std::vector<GxNcVectorKey>& keys, const GxNcTrackClock& clock, const GxVector4& fallback)
{
    return Interpolated(keys, clock, fallback);
}

float GxNcEvalFloat(const std::vector<GxNcFloatKey>& keys, const GxNcTrackClock& clock, float fallback)
{
    return Interpolated(keys, clock, fallback);
}

GxNcVertexValues GxNcEvalVertex(const std::vector<GxNcVertexKey>& keys, const GxNcTrackClock& clock,
                                const GxNcVertexValues& fallback)
{
    return Interpolated(keys, clock, fallback);
}
