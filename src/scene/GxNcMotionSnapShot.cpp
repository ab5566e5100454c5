// Updating a motion snapshot: tracks evaluated per layer, transforms combined
// down the layer tree, vertices built per layer (nested motions recursively,
// within the depth the caller allows), then key events reported.
#include "scene/GxNcMotionSnapShot.h"

#include <algorithm>
#include <limits>

#include "base/GxLog.h"
#include "scene/GxNcCrammedImageSet.h"
#include "scene/GxNcMatrix.h"
#include "scene/GxNcTrackEval.h"

namespace {

// Opaque white at all five vertices is the neutral default for the colour track, so a layer
// without colour keys is not tinted.
GxNcVertexValues WhiteVertices()
{
    GxNcVertexValues values;
    for (GxVector4& v : values.v) v = {1, 1, 1, 1};
    return values;
}

// Every track samples the same layer clock. A track without keys falls back to these defaults:
// scale 1, scale factor 1, opacity 1, visibility 1, zero vertex offsets and white vertex colours.
void EvaluateTracks(GxNcLayerSnapShotEx& snap, const GxNcLayerTrack& layer, int32_t time, int32_t loopLength)
{
    snap.time = time;
    snap.loopLength = loopLength;
    snap.layer = &layer;
    const GxNcTrackClock clock = GxNcLayerClock(layer, time, loopLength);
    snap.imageKey = GxNcEvalImage(layer.imageKeys, clock);
    snap.position = GxNcEvalVector(layer.positionKeys, clock, {});
    snap.scale = GxNcEvalVector(layer.scaleKeys, clock, {1, 1, 1, 1});
    snap.rotation = GxNcEvalVector(layer.rotationKeys, clock, {});
    snap.pivot = GxNcEvalVector(layer.pivotKeys, clock, {});
    // Scale factor and visibility come from a single returned key rather than a blended value. A
    // null key means the default.
    const GxNcVector2Key* factor = GxNcEvalStepVector2(layer.scaleFactorKeys, clock);
    snap.scaleFactor = factor ? factor->m_Value : GxVector2{1, 1};
    snap.opacity = GxNcEvalFloat(layer.opacityKeys, clock, 1.0f);
    const GxNcIntKey* visibility = GxNcEvalStepInt(layer.visibilityKeys, clock);
    snap.visibility = visibility ? visibility->m_Value : 1;
    snap.vertexOffsets = GxNcEvalVertex(layer.vertexOffsetKeys, clock, {});
    snap.vertexColors = GxNcEvalVertex(layer.vertexColorKeys, clock, WhiteVertices());
}

// The scale factor multiplies only x and y. For example, factor (2,1) with scale (0.5,3,1) gives
// (1,3,1). The w components of pivot, rotation and position are dropped.
GxMatrix LocalMatrix(const GxNcLayerSnapShotEx& snap)
{
    const auto xyz = [](const GxVector4& v) { return GxVector3{v.x, v.y, v.z}; };
    return GxNcMotionTransform({snap.scaleFactor.x * snap.scale.x, snap.scaleFactor.y * snap.scale.y, snap.scale.z},
                               xyz(snap.pivot), xyz(snap.rotation), xyz(snap.position));
}

// The order is left-top, left-bottom, right-bottom, right-top, then the centre. This is the same
// order `SetRectangle` uses for positions.
constexpr GxVector2 kUnitSquare[5] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0.5f, 0.5f}};

// For example, (-32,-32,32,32) yields corners (-32,-32), (-32,32), (32,32), (32,-32) and centre
// (0,0). Texture coordinates are reset to the unit square, which replaces any earlier atlas UVs.
void SetRectangle(GxNcLayerSnapShotEx& snap, float left, float top, float right, float bottom)
{
    const float xs[5] = {left, left, right, right, (left + right) / 2};
    const float ys[5] = {top, bottom, bottom, top, (top + bottom) / 2};
    for (int i = 0; i < 5; ++i) {
        snap.positions[i] = {xs[i], ys[i], 0, 0};
        snap.texCoords[i] = kUnitSquare[i];
    }
}

// The quad covers the packed rectangle at its trimmed offset, then moves by the vertex offsets
// minus the pattern centre. For example, offset left 4, width 10 and centre x 16 give x from -12
// to -2.
void SetPatternQuad(GxNcLayerSnapShotEx& snap, const GxNcPattern& pattern)
{
    const auto ox = static_cast<float>(pattern.m_CrammedOffsetLeft);
    const auto oy = static_cast<float>(pattern.m_CrammedOffsetTop);
    SetRectangle(snap, ox, oy, ox + static_cast<float>(pattern.m_CrammedWidth),
                 oy + static_cast<float>(pattern.m_CrammedHeight));
    // Atlas UVs and `texCoordOffset` apply only when the atlas texture is loaded. Otherwise the
    // unit square set above remains.
    if (pattern.atlas && pattern.atlas->texture) {
        const GxFRect& uv = pattern.m_CrammedRawUV;
        const float us[5] = {uv.left, uv.left, uv.right, uv.right, (uv.left + uv.right) / 2};
        const float vs[5] = {uv.top, uv.bottom, uv.bottom, uv.top, (uv.top + uv.bottom) / 2};
        for (int i = 0; i < 5; ++i) snap.texCoords[i] = {us[i] + snap.texCoordOffset.x, vs[i] + snap.texCoordOffset.y};
    }
    for (int i = 0; i < 5; ++i) {
        snap.positions[i].x += snap.vertexOffsets.v[i].x - pattern.m_CenterPosX;
        snap.positions[i].y += snap.vertexOffsets.v[i].y - pattern.m_CenterPosY;
    }
}

// A length below 1 counts as 1, giving 0. For example, 250 with length 100 gives 50. The only
// caller clamps negatives to 0 first.
int32_t WrapTime(int64_t value, int32_t length)
{
    return static_cast<int32_t>(value % std::max(length, 1));
}

// The frame the nested motion of `key` shows while its layer is at `time`.
int32_t NestedTime(const GxNcMotionSnapShotEx& owner, const GxNcLayerTrack& layer, const GxNcImageKey& key)
{
    // In layer loop mode 2, the owner's time first wraps by the layer's last time.
    int64_t time = owner.time;
    if (layer.m_LoopMode == 2) time %= std::max(layer.m_LastTime, 1);
    // The shift makes the nested motion show its offset frame when the key begins. For example,
    // owner time 30, key time 10 and offset 5 give frame 25; times before the key clamp to 0.
    time += int64_t{key.m_OffsetFrame} - key.m_Time;
    if (time < 0) time = 0;
    // A nonzero key loop mode wraps by the nested motion's end time. Otherwise the time is capped
    // at the int32 maximum. `key.motion` must be non-null; the caller checks it.
    if (key.m_LoopMode != 0) return WrapTime(time, key.motion->m_EndTime);
    return static_cast<int32_t>(std::min<int64_t>(time, std::numeric_limits<int32_t>::max()));
}

void BuildVertices(GxNcMotionSnapShotEx& owner, GxNcLayerSnapShotEx& snap, int32_t depth, GxNcMotionListener* listener,
                   const GxFColor& tint)
{
    // The colours combine the vertex colour track, the layer opacity (alpha only) and `tint`. A
    // nested motion receives its layer's first vertex colour as its tint.
    for (int i = 0; i < 5; ++i) {
        const GxVector4& c = snap.vertexColors.v[i];
        snap.colors[i] = {c.x * tint.r, c.y * tint.g, c.z * tint.b, c.w * snap.opacity * tint.a};
    }
    const GxNcImageKey* key = snap.imageKey;
    bool nestedPlayed = false;
    if (const GxNcPattern* pattern = GxNcKeyPattern(key)) {
        SetPatternQuad(snap, *pattern);
    } else if (key && !key->m_ImageSetName.empty()) {
        // The picture is missing: a placeholder that is never drawn.
        SetRectangle(snap, -32, -32, 32, 32);
    } else {
        // With no pattern and no image set name, the quad takes the key's width and height centred
        // on the origin. A null key gives a zero-size quad.
        const float w = key ? static_cast<float>(key->m_Width) : 0.0f;
        const float h = key ? static_cast<float>(key->m_Height) : 0.0f;
        SetRectangle(snap, -w / 2, -h / 2, w / 2, h / 2);
        // Each level passes `depth - 1`, so a depth of 4 allows four nested levels. An existing
        // nested snapshot is reused so its layer vector is kept. The layer's world matrix places
        // the nested motion, and the position offset passes down.
        if (depth > 0 && key && key->motion) {
            if (!snap.nested) snap.nested = std::make_unique<GxNcMotionSnapShotEx>();
            UpdateMotion(*snap.nested, key->motion, NestedTime(owner, *snap.layer, *key), owner.positionOffset,
                         &snap.worldMatrix, snap.colors[0], depth - 1, listener);
            nestedPlayed = true;
        }
    }
    // Dropping the nested snapshot in every other case stops `DrawMotion` from drawing a nested
    // motion left over from an earlier frame.
    if (!nestedPlayed) snap.nested.reset();
    const GxVector4& offset = owner.positionOffset;
    // Positions go through the world matrix, then the owner's offset is added, and w is reset to
    // 0.
    for (GxVector4& p : snap.positions) {
        const GxVector3 world = GxNcTransformPoint(snap.worldMatrix, p.x, p.y, p.z);
        p = {world.x + offset.x, world.y + offset.y, world.z + offset.z, 0.0f};
    }
}

// The keys of a sorted list whose time is exactly `time`.
template <typename Key>
const Key* KeyAt(const std::vector<Key>& keys, int32_t time)
{
    // The binary search needs keys sorted by time. With duplicate times it returns the first one.
    // Only an exact match counts, so a frame that playback skips never reports its key.
    const auto it = std::lower_bound(keys.begin(), keys.end(), time,
                                     [](const Key& key, int32_t t) { return key.m_Time < t; });
    return it != keys.end() && it->m_Time == time ? &*it : nullptr;
}

void ReportKeys(const GxNcMotionSnapShotEx& snapshot, const GxNcMotion& motion, int32_t depth, GxNcMotionListener& listener)
{
    // At most one sound key, reported as track 0, and one key for each of the four event tracks
    // are reported per update, at the snapshot's depth.
    if (const GxNcSoundKey* key = KeyAt(motion.soundKeys, snapshot.time)) listener.OnSoundKey(snapshot, depth, 0, *key);
    for (int32_t track = 0; track < 4; ++track) {
        if (const GxNcEventKey* key = KeyAt(motion.eventKeys[track], snapshot.time)) {
            listener.OnEventKey(snapshot, depth, track, *key);
        }
    }
}

}  // namespace

const GxNcPattern* GxNcKeyPattern(const GxNcImageKey* key)
{
    if (!key || !key->originImage) return nullptr;
    const auto& patterns = key->originImage->patterns;
    // A negative or too-large pattern index gives null rather than indexing out of range.
    if (key->m_PatternIndex < 0 || static_cast<size_t>(key->m_PatternIndex) >= patterns.size()) return nullptr;
    return &patterns[key->m_PatternIndex];
}

GxNcLayerSnapShotEx::GxNcLayerSnapShotEx() : vertexColors(WhiteVertices())
{
    // A zero-size rectangle at the origin gives positions and texture coordinates defined values
    // before the first update.
    SetRectangle(*this, 0, 0, 0, 0);
}

// The members take their defaults first; the assignment then overwrites them.
GxNcLayerSnapShotEx::GxNcLayerSnapShotEx(const GxNcLayerSnapShotEx& other)
{
    *this = other;
}

// This is a deep copy: the nested snapshot is cloned, so copies never share one, while `layer` and
// `imageKey` still point into the project. A member added to the class must also be copied here,
// or copies keep its default.
GxNcLayerSnapShotEx& GxNcLayerSnapShotEx::operator=(const GxNcLayerSnapShotEx& other)
{
    if (this == &other) return *this;
    time = other.time;
    loopLength = other.loopLength;
    layer = other.layer;
    nested = other.nested ? std::make_unique<GxNcMotionSnapShotEx>(*other.nested) : nullptr;
    imageKey = other.imageKey;
    position = other.position;
    scale = other.scale;
    rotation = other.rotation;
    pivot = other.pivot;
    scaleFactor = other.scaleFactor;
    opacity = other.opacity;
    visibility = other.visibility;
    vertexOffsets = other.vertexOffsets;
    vertexColors = other.vertexColors;
    texCoordOffset = other.texCoordOffset;
    blendMode = other.blendMode;
    localMatrix = other.localMatrix;
    worldMatrix = other.worldMatrix;
    std::copy(std::begin(other.positions), std::end(other.positions), positions);
    std::copy(std::begin(other.texCoords), std::end(other.texCoords), texCoords);
    std::copy(std::begin(other.colors), std::end(other.colors), colors);
    return *this;
}

GxNcLayerSnapShotEx::GxNcLayerSnapShotEx(GxNcLayerSnapShotEx&&) noexcept = default;
GxNcLayerSnapShotEx& GxNcLayerSnapShotEx::operator=(GxNcLayerSnapShotEx&&) noexcept = default;
GxNcLayerSnapShotEx::~GxNcLayerSnapShotEx() = default;

// The order matters. All layers' tracks are evaluated first, because combining reads every layer's
// local values down the tree. Vertices need the world matrices that combining produces, and keys
// are reported last. Extra layer entries from an earlier, larger motion remain but are not
// visited.
void UpdateMotion(GxNcMotionSnapShotEx& snapshot, const GxNcMotion* motion, int32_t time, const GxVector4& offset,
                  const GxMatrix* parent, const GxFColor& color, int32_t depth, GxNcMotionListener* listener)
{
    if (!motion) return;
    snapshot.motion = motion;
    snapshot.positionOffset = offset;
    snapshot.time = time;
    // The loop length is at least 1.
    snapshot.loopLength = std::max(motion->m_EndTime, 1);
    if (snapshot.layers.size() < motion->layers.size()) snapshot.layers.resize(motion->layers.size());
    for (size_t i = 0; i < motion->layers.size(); ++i) {
        EvaluateTracks(snapshot.layers[i], motion->layers[i], time, snapshot.loopLength);
    }
    CreateCombinedParam(parent, snapshot, *motion);
    for (size_t i = 0; i < motion->layers.size(); ++i) BuildVertices(snapshot, snapshot.layers[i], depth, listener, color);
    if (listener) ReportKeys(snapshot, *motion, depth, *listener);
}

void CreateCombinedParam(const GxMatrix* parent, GxNcMotionSnapShotEx& snapshot, const GxNcMotion& motion)
{
    // A null parent means the identity matrix.
    CreateCombinedParam_Sub(1, motion.GetTreeRoot(), parent ? *parent : GxMatrix{}, snapshot);
}

// Siblings are walked in order, with a recursion into each node's children. A layer's own blend
// mode wins unless it is 0 (or the layer is null), in which case it inherits the parent's;
// top-level layers inherit 1. For example, a parent at 3 with a child at 0 gives the child 3.
void CreateCombinedParam_Sub(int32_t parentBlend, const GxNcLayerNode* node, const GxMatrix& parentWorld,
                             GxNcMotionSnapShotEx& snapshot)
{
    for (; node; node = node->Next()) {
        // A bad index logs an error and abandons the rest of this level, so those layers keep
        // their matrices and blend modes from the previous update.
        if (node->m_LayerIndex < 0 || static_cast<size_t>(node->m_LayerIndex) >= snapshot.layers.size()) {
            ErrorLog(u"GxNcMotionSnapShotEx::CreateCombinedParam_Sub/Layer:%s Tree is not prepared\n", node->m_LayerName);
            return;
        }
        GxNcLayerSnapShotEx& snap = snapshot.layers[node->m_LayerIndex];
        snap.localMatrix = LocalMatrix(snap);
        snap.worldMatrix = GxNcMultiply(snap.localMatrix, parentWorld);
        const uint32_t ownBlend = snap.layer ? snap.layer->m_BlendMode : 0;
        snap.blendMode = ownBlend != 0 ? static_cast<int32_t>(ownBlend) : parentBlend;
        if (node->FirstChild()) CreateCombinedParam_Sub(snap.blendMode, node->FirstChild(), snap.worldMatrix, snapshot);
    }
}
