// The evaluated state of a playing motion: per layer the current track
// values, the matrices combined down the layer tree and the five vertices
// (four corners and the centre) ready to draw. A layer showing another motion
// of the project holds that motion's snapshot, nested.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/GxGeometry.h"
#include "scene/GxNcProject.h"

class GxNcMotionSnapShotEx;
class GxNcMotionListener;
struct GxNcPattern;

class GxNcLayerSnapShotEx {
public:
    GxNcLayerSnapShotEx();
    GxNcLayerSnapShotEx(const GxNcLayerSnapShotEx& other);
    GxNcLayerSnapShotEx& operator=(const GxNcLayerSnapShotEx& other);
    GxNcLayerSnapShotEx(GxNcLayerSnapShotEx&&) noexcept;
    GxNcLayerSnapShotEx& operator=(GxNcLayerSnapShotEx&&) noexcept;
    virtual ~GxNcLayerSnapShotEx();

    int32_t time = 0;
    int32_t loopLength = 0;
    const GxNcLayerTrack* layer = nullptr;
    std::unique_ptr<GxNcMotionSnapShotEx> nested;
    // The current image key in the project (null: no image); snapshots never
    // outlive their project, so the key is not copied.
    const GxNcImageKey* imageKey = nullptr;
    GxVector4 position;
    GxVector4 scale{1, 1, 1, 1};
    GxVector4 rotation;  // degrees
    GxVector4 pivot;
    GxVector2 scaleFactor{1, 1};
    float opacity = 1.0f;
    uint32_t visibility = 1;
    GxNcVertexValues vertexOffsets;
    GxNcVertexValues vertexColors;
    GxVector2 texCoordOffset;
    int32_t blendMode = 0;
    GxMatrix localMatrix;
    GxMatrix worldMatrix;
    GxVector4 positions[5];
    GxVector2 texCoords[5];
    GxFColor colors[5];
};

class GxNcMotionSnapShotEx {
public:
    int32_t time = 0;
    int32_t loopLength = 1;
    const GxNcMotion* motion = nullptr;
    GxVector4 positionOffset;
    // Index = layer index; grows to the motion's layer count, never shrinks.
    std::vector<GxNcLayerSnapShotEx> layers;
};

// Optional observer of playback: key events, and drawing a layer itself.
class GxNcMotionListener {
public:
    virtual ~GxNcMotionListener() = default;
    virtual void OnSoundKey(const GxNcMotionSnapShotEx& motion, int32_t depth, int32_t track, const GxNcSoundKey& key) = 0;
    virtual void OnEventKey(const GxNcMotionSnapShotEx& motion, int32_t depth, int32_t track, const GxNcEventKey& key) = 0;
    // True when the listener drew the layer.
    virtual bool DrawLayerHook(const GxNcMotionSnapShotEx& motion, const GxNcLayerSnapShotEx& layer, const GxMatrix& matrix,
                               float opacity, const GxFColor& color, const GxFColor& secondColor, int blendOverride) = 0;
};

// The pattern an image key shows, or null when its image or index is missing.
const GxNcPattern* GxNcKeyPattern(const GxNcImageKey* key);

// Layer tasks play with this depth: motions nest at most four levels deep.
inline constexpr int32_t kGxNcNestDepth = 4;

// Evaluates `motion` at `time` frames into `snapshot`. `parent` (or identity)
// places the whole motion; `color` tints it. Nothing happens for a null motion.
void UpdateMotion(GxNcMotionSnapShotEx& snapshot, const GxNcMotion* motion, int32_t time, const GxVector4& offset,
                  const GxMatrix* parent, const GxFColor& color, int32_t depth, GxNcMotionListener* listener);

void CreateCombinedParam(const GxMatrix* parent, GxNcMotionSnapShotEx& snapshot, const GxNcMotion& motion);
void CreateCombinedParam_Sub(int32_t parentBlend, const GxNcLayerNode* node, const GxMatrix& parentWorld,
                             GxNcMotionSnapShotEx& snapshot);

// Draws the layers last to first, so the first layer ends up on top. An
// override of 0 keeps each layer's own blend or filter mode.
void DrawMotion(const GxNcMotionSnapShotEx& snapshot, const GxMatrix& matrix, float opacity, const GxFColor& color,
                const GxFColor& secondColor, int blendOverride, int filterOverride, GxNcMotionListener* listener);
