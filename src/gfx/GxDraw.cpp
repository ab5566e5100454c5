// Quads, sprites, rectangles and five-point fans. Positions are taken as
// pixel edges: a quad from 0 to w covers pixels 0 .. w-1 and samples texel
// centres at pixel centres without any half-pixel shift.
#include "gfx/GxDraw.h"

#include "gfx/GxGLDevice.h"
#include "gfx/GxGraphics.h"
#include "gfx/GxSpriteTransform.h"
#include "gfx/GxTextureBase.h"
#include "gfx/GxTextureFlex.h"

namespace {

// True when every vertex lies beyond one edge of the viewport.
bool IsCulled(const GxVertex* vertices, int count)
{
    // The viewport is read once per call.
    const GxRect view = GxGraphics::GetViewport();
    bool left = true, right = true, above = true, below = true;
    for (int i = 0; i < count; ++i) {
        left = left && vertices[i].x < static_cast<float>(view.left);
        right = right && vertices[i].x > static_cast<float>(view.right);
        above = above && vertices[i].y < static_cast<float>(view.top);
        below = below && vertices[i].y > static_cast<float>(view.bottom);
    }
    // Each flag stays true only if every vertex is past that one edge. A quad whose vertices lie
    // past different edges, such as one spanning the whole viewport, is drawn.
    return left || right || above || below;
}

void Submit(const GxVertex* vertices, int count, const GxTextureBase* texture, int blendMode)
{
    GxGLDevice* device = GxGraphics::GetDevice();
    // Without a device the draw is dropped silently.
    if (!device) return;
    // The blend mode is set on stage 0 before every submit, so each draw can use its own mode.
    GxGraphics::SetBlendMode(0, blendMode);
    // A null texture draws with GL texture 0, that is, untextured.
    device->DrawFan(vertices, count, texture ? texture->GetGLTexture() : 0);
}

GxVertex MakeVertex(GxVector2 p, GxColor diffuse, GxColor specular, float u, float v)
{
    GxVertex vertex;
    vertex.x = p.x;
    vertex.y = p.y;
    vertex.diffuse = diffuse;
    vertex.specular = specular;
    vertex.u = u;
    vertex.v = v;
    return vertex;
}

// Two fans around the centre (index 4): TL, BL, C, TR and C, BL, BR, TR.
void SubmitFan5(const GxVertex v[5], const GxTextureBase* texture, int blendMode)
{
    // The two fans make four triangles meeting at the centre: left and top first, then bottom and
    // right, so the centre's colour shades toward each corner.
    const GxVertex first[4] = {v[0], v[1], v[4], v[3]};
    const GxVertex second[4] = {v[4], v[1], v[2], v[3]};
    Submit(first, 4, texture, blendMode);
    Submit(second, 4, texture, blendMode);
}

}  // namespace

void DrawQuad(const GxTextureBase* texture, const GxVector2 corners[4], const GxFRect& uv, const GxColor diffuse[4],
              const GxColor specular[4], int blendMode)
{
    // The corner order TL, BL, BR, TR pairs each corner with the matching edges of the uv
    // rectangle.
    const float us[4] = {uv.left, uv.left, uv.right, uv.right};
    const float vs[4] = {uv.top, uv.bottom, uv.bottom, uv.top};
    GxVertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = MakeVertex(corners[i], diffuse[i], specular[i], us[i], vs[i]);
    if (IsCulled(vertices, 4)) return;
    Submit(vertices, 4, texture, blendMode);
}

void DrawSprite(const GxTextureBase* texture, const GxSpriteTransform& transform, const GxRect& source, float du,
                float dv, GxColor diffuse, GxColor specular, int blendMode)
{
    // Absolute sizes let a reversed source rectangle draw at full size while its u or v values
    // swap and mirror the image. Example: source left 32, right 0 gives w 32, with u running from
    // GetU(32) to GetU(0).
    const float w = static_cast<float>(source.right > source.left ? source.right - source.left : source.left - source.right);
    const float h = static_cast<float>(source.bottom > source.top ? source.bottom - source.top : source.top - source.bottom);
    const float cornerX[4] = {0.0f, 0.0f, w, w};
    const float cornerY[4] = {0.0f, h, h, 0.0f};
    // du and dv are added after the conversion from pixels, so they are offsets in texture
    // coordinates; with no texture the coordinates are just du and dv.
    const float left = du + (texture ? texture->GetU(static_cast<float>(source.left)) : 0.0f);
    const float right = du + (texture ? texture->GetU(static_cast<float>(source.right)) : 0.0f);
    const float top = dv + (texture ? texture->GetV(static_cast<float>(source.top)) : 0.0f);
    const float bottom = dv + (texture ? texture->GetV(static_cast<float>(source.bottom)) : 0.0f);
    const float us[4] = {left, left, right, right};
    const float vs[4] = {top, bottom, bottom, top};
    GxVertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        // The corners are laid out in source pixels from (0, 0) to (w, h) and placed by the
        // transform, which also gets w and h for the pivot.
        const GxVector2 p = GxTransformSpritePoint(transform, cornerX[i], cornerY[i], w, h);
        vertices[i] = MakeVertex(p, diffuse, specular, us[i], vs[i]);
    }
    if (IsCulled(vertices, 4)) return;
    Submit(vertices, 4, texture, blendMode);
}

void DrawRect(const GxRect& rect, const GxColor diffuse[5], const GxColor specular[5], int blendMode)
{
    const float l = static_cast<float>(rect.left);
    const float t = static_cast<float>(rect.top);
    const float r = static_cast<float>(rect.right);
    const float b = static_cast<float>(rect.bottom);
    // The centre is the midpoint, so (0, 0)-(10, 20) gives (5, 10); rectangles skip the culling
    // test.
    const GxVector2 points[5] = {{l, t}, {l, b}, {r, b}, {r, t}, {(l + r) * 0.5f, (t + b) * 0.5f}};
    GxVertex vertices[5];
    for (int i = 0; i < 5; ++i) vertices[i] = MakeVertex(points[i], diffuse[i], specular[i], 0.0f, 0.0f);
    SubmitFan5(vertices, nullptr, blendMode);
}

void DrawFan5(const GxMatrix& matrix, const GxVector2 positions[5], const GxVector2* texCoords, const GxColor* diffuse,
              const GxColor* specular, const GxTextureBase* texture, int blendMode)
{
    GxVertex vertices[5];
    for (int i = 0; i < 5; ++i) {
        const float x = positions[i].x;
        const float y = positions[i].y;
        // Only the x and y columns of the row-vector product are used: z is taken as 0 and there
        // is no divide by w.
        const GxVector2 p{x * matrix.m[0][0] + y * matrix.m[1][0] + matrix.m[3][0],
                         x * matrix.m[0][1] + y * matrix.m[1][1] + matrix.m[3][1]};
        // A missing colour list gives colour 0, and missing texture coordinates give (0, 0).
        vertices[i] = MakeVertex(p, diffuse ? diffuse[i] : 0, specular ? specular[i] : 0, texCoords ? texCoords[i].x : 0.0f,
                                 texCoords ? texCoords[i].y : 0.0f);
    }
    if (IsCulled(vertices, 5)) return;
    SubmitFan5(vertices, texture, blendMode);
}

void DrawFlexSprite(const GxTextureFlex* texture, const GxSpriteTransform& transform, GxColor diffuse,
                    GxColor specular, int blendMode)
{
    if (!texture) return;
    const float w = static_cast<float>(texture->GetImageWidth());
    // Every tile gets the whole image's size, so the pivot and the rotation act on the picture as
    // one piece.
    const float h = static_cast<float>(texture->GetImageHeight());
    const float tile = static_cast<float>(GxTextureFlex::kTileSize);
    const float us[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    const float vs[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    for (int row = 0; row < texture->GetRows(); ++row) {
        for (int column = 0; column < texture->GetColumns(); ++column) {
            // Each tile is a full kTileSize square with its own texture and the whole 0..1 uv
            // range; column 2, row 1 starts at (2 * tile, tile).
            const float left = column * tile, top = row * tile;
            const float cornerX[4] = {left, left, left + tile, left + tile};
            const float cornerY[4] = {top, top + tile, top + tile, top};
            GxVertex vertices[4];
            for (int i = 0; i < 4; ++i) {
                const GxVector2 p = GxTransformSpritePoint(transform, cornerX[i], cornerY[i], w, h);
                vertices[i] = MakeVertex(p, diffuse, specular, us[i], vs[i]);
            }
            // Off-screen tiles are skipped one at a time, and the rest of the grid still draws.
            if (IsCulled(vertices, 4)) continue;
            Submit(vertices, 4, texture->GetTile(column, row), blendMode);
        }
    }
}
