// Drawing a motion snapshot: each visible layer's five vertices as a fan of
// four triangles with its pattern's atlas, nested motions in their place.
#include "gfx/GxDraw.h"
#include "gfx/GxGraphics.h"
#include "gfx/GxTexture.h"
#include "scene/GxNcCrammedImageSet.h"
#include "scene/GxNcMotionSnapShot.h"
#include "scene/GxNcPatternDraw.h"

namespace {

// A layer is drawn only when it exists, is edit-visible, has a layer type other than 1 or 2, has a
// current image key naming an image set or a motion group, and has a nonzero visibility value at
// this frame.
bool IsShown(const GxNcLayerSnapShotEx& snap)
{
    const GxNcLayerTrack* layer = snap.layer;
    const GxNcImageKey* key = snap.imageKey;
    if (!layer || layer->m_EditVisible == 0 || layer->m_LayerType == 1 || layer->m_LayerType == 2) return false;
    if (!key || (key->m_ImageSetName.empty() && key->m_MotionGroupName.empty())) return false;
    return snap.visibility != 0;
}

// Each vertex colour is the snapshot colour multiplied component by component with `color`, and
// `opacity` scales alpha only. For example, a vertex alpha of 0.8 with colour alpha 1 and opacity
// 0.5 packs as 0.4. All five vertices share the second colour.
void DrawLayer(const GxNcLayerSnapShotEx& snap, const GxNcPattern& pattern, const GxMatrix& matrix, float opacity,
               const GxFColor& color, const GxFColor& secondColor, int blendOverride, int filterOverride)
{
    GxVector2 positions[5];
    GxColor diffuse[5];
    GxColor specular[5];
    const GxColor second = GxNcPackColor(secondColor);
    for (int i = 0; i < 5; ++i) {
        positions[i] = {snap.positions[i].x, snap.positions[i].y};
        const GxFColor& c = snap.colors[i];
        diffuse[i] = GxNcPackColor({c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a * opacity});
        specular[i] = second;
    }
    GxGraphics::SetTextureFilter(filterOverride != 0 ? static_cast<uint32_t>(filterOverride) : snap.layer->m_FilterMode);
    // With culling off, a layer mirrored by a negative scale still shows.
    GxGraphics::SetCullMode(kGxCullNone);
    const int blend = blendOverride != 0 ? blendOverride : snap.blendMode;
    // A pattern without an atlas passes a null texture to the fan.
    const GxTexture* texture = pattern.atlas ? pattern.atlas->texture : nullptr;
    DrawFan5(matrix, positions, snap.texCoords, diffuse, specular, texture, blend);
}

}  // namespace

void DrawMotion(const GxNcMotionSnapShotEx& snapshot, const GxMatrix& matrix, float opacity, const GxFColor& color,
                const GxFColor& secondColor, int blendOverride, int filterOverride, GxNcMotionListener* listener)
{
    if (!snapshot.motion || snapshot.motion->layers.empty()) return;
    // The count comes from the motion, and `UpdateMotion` grows `snapshot.layers` to at least that
    // size. Indexing therefore needs the snapshot to have been updated with this same motion.
    for (size_t i = snapshot.motion->layers.size(); i-- > 0;) {
        const GxNcLayerSnapShotEx& snap = snapshot.layers[i];
        // The hook runs before `IsShown`, so it is also offered hidden layers. Returning true
        // skips the default drawing.
        if (listener &&
            listener->DrawLayerHook(snapshot, snap, matrix, opacity, color, secondColor, blendOverride)) {
            continue;
        }
        if (!IsShown(snap)) continue;
        if (snap.nested) {
            // A nested snapshot's vertices were built under this layer's world matrix, so the same
            // `matrix` applies here. The filter override and the listener are not passed down.
            DrawMotion(*snap.nested, matrix, opacity, color, secondColor, blendOverride, 0, nullptr);
        } else if (const GxNcPattern* pattern = GxNcKeyPattern(snap.imageKey)) {
            DrawLayer(snap, *pattern, matrix, opacity, color, secondColor, blendOverride, filterOverride);
        }
    }
}
