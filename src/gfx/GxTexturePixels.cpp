// Processor-side pixel work on textures: fills, scrolling, copies between
// textures of 32- and 16-bit formats, single pixels.
#include <algorithm>
#include <cstring>

#include "base/GxLog.h"
#include "gfx/GxGraphics.h"
#include "gfx/GxGraphicsNames.h"
#include "gfx/GxPixelFormat.h"
#include "gfx/GxTexture.h"

namespace {

void FillLocked(const GxTexture::LockedRect& locked, GxColor color)
{
    const uint32_t bytesPerPixel = GxBytesPerPixel(locked.format);
    // Each row starts pitch bytes after the previous one and gets `width` pixels.
    for (int y = 0; y < locked.height; ++y) {
        uint8_t* row = locked.bits + static_cast<size_t>(y) * locked.pitch;
        for (int x = 0; x < locked.width; ++x) GxWritePixelArgb(locked.format, row + x * bytesPerPixel, color);
    }
}

}  // namespace

void GxTexture::Fill(GxColor color)
{
    FillRect({0, 0, m_Width, m_Height}, color);
}

void GxTexture::FillRect(const GxRect& rect, GxColor color)
{
    // Formats with no known pixel size are left untouched.
    if (GxBytesPerPixel(m_Format) == 0) return;
    // The rect is clamped to the storage. For example, {-10, 5, 600, 40} on 512x256 storage
    // becomes {0, 5, 512, 40}.
    const GxRect clamped{std::clamp(rect.left, 0, m_Width), std::clamp(rect.top, 0, m_Height),
                         std::clamp(rect.right, 0, m_Width), std::clamp(rect.bottom, 0, m_Height)};
    if (GxRectWidth(clamped) <= 0 || GxRectHeight(clamped) <= 0) return;
    LockedRect locked;
    if (!LockRect(&clamped, locked, false)) return;
    FillLocked(locked, color);
    UnlockRect();
    // Unlocking and then UpdateTexture sends the changed memory copy back to the texture.
    UpdateTexture();
}

void GxTexture::FillRectUV(const GxRect& rect, GxColor color)
{
    // The base GetU and GetV divide by the storage size, so multiplying by it again returns the
    // pixel position apart from float rounding. Only an override of GetU or GetV changes the
    // result.
    const auto x = [&](int v) { return static_cast<int>(GetU(static_cast<float>(v)) * static_cast<float>(m_Width)); };
    const auto y = [&](int v) { return static_cast<int>(GetV(static_cast<float>(v)) * static_cast<float>(m_Height)); };
    FillRect({x(rect.left), y(rect.top), x(rect.right), y(rect.bottom)}, color);
}

void GxTexture::Scroll(int rows, GxColor color)
{
    if (rows == 0 || GxBytesPerPixel(m_Format) == 0) return;
    LockedRect locked;
    if (!LockRect(nullptr, locked, false)) return;
    // Positive rows move the content down and fill the top rows. Negative rows move it up and fill
    // the bottom rows. n is capped at the height, so scrolling 300 rows on 256-row storage moves
    // nothing and fills everything.
    const int n = std::min(std::abs(rows), locked.height);
    const size_t moved = static_cast<size_t>(locked.height - n) * locked.pitch;
    uint8_t* bits = locked.bits;
    if (rows > 0) {
        std::memmove(bits + static_cast<size_t>(n) * locked.pitch, bits, moved);
        FillLocked({bits, locked.pitch, locked.width, n, locked.format}, color);
    } else {
        std::memmove(bits, bits + static_cast<size_t>(n) * locked.pitch, moved);
        FillLocked({bits + moved, locked.pitch, locked.width, n, locked.format}, color);
    }
    UnlockRect();
    UpdateTexture();
}

GxColor GxTexture::GetPixel(int x, int y)
{
    const GxRect one{x, y, x + 1, y + 1};
    LockedRect locked;
    // A one-pixel read-only lock. On failure a warning is logged and 0 is returned, which is the
    // same value as a transparent black pixel.
    if (GxBytesPerPixel(m_Format) == 0 || !LockRect(&one, locked, true)) {
        WarningLog(u"Error/Texture GetPixel Failed(Name:\"%s\" Size:%d,%d %s)\n", GetName(), m_Width, m_Height,
                   GxResultCodeText(kGxErrInvalidCall));
        return 0;
    }
    const GxColor color = GxReadPixelArgb(m_Format, locked.bits);
    UnlockRect();
    return color;
}

bool GxTexture::CopyFrom(GxTexture& source, const GxRect* sourceRect, int x, int y)
{
    const uint32_t sourceBytes = GxBytesPerPixel(source.GetFormat());
    const uint32_t targetBytes = GxBytesPerPixel(m_Format);
    // Copying a texture onto itself, or copying between formats with no known pixel size, is
    // refused.
    if (sourceBytes == 0 || targetBytes == 0 || &source == this) return false;
    GxRect from = sourceRect ? *sourceRect : GxRect{0, 0, source.GetWidth(), source.GetHeight()};
    // Clip to the source's storage, then to what fits at (x, y) here.
    if (from.left < 0) x -= from.left, from.left = 0;
    if (from.top < 0) y -= from.top, from.top = 0;
    if (x < 0) from.left -= x, x = 0;
    if (y < 0) from.top -= y, y = 0;
    // The copy is limited by both the source storage and the room left here. A 64-wide target with
    // x = 50 takes at most 14 columns.
    from.right = std::min({from.right, source.GetWidth(), from.left + (m_Width - x)});
    from.bottom = std::min({from.bottom, source.GetHeight(), from.top + (m_Height - y)});
    if (GxRectWidth(from) <= 0 || GxRectHeight(from) <= 0) return false;
    const GxRect to{x, y, x + GxRectWidth(from), y + GxRectHeight(from)};
    LockedRect in;
    LockedRect out;
    // The source is locked first. If the target lock then fails, the source is unlocked again so
    // it is not left locked.
    if (!source.LockRect(&from, in, true)) return false;
    if (!LockRect(&to, out, false)) {
        source.UnlockRect();
        return false;
    }
    for (int row = 0; row < in.height; ++row) {
        const uint8_t* src = in.bits + static_cast<size_t>(row) * in.pitch;
        uint8_t* dst = out.bits + static_cast<size_t>(row) * out.pitch;
        // When the two byte sizes are equal, rows are copied as raw bytes with no format
        // conversion.
        if (sourceBytes == targetBytes) {
            std::memcpy(dst, src, static_cast<size_t>(in.width) * sourceBytes);
            continue;
        }
        for (int col = 0; col < in.width; ++col)
            GxWritePixelArgb(m_Format, dst + col * targetBytes, GxReadPixelArgb(source.GetFormat(), src + col * sourceBytes));
    }
    source.UnlockRect();
    UnlockRect();
    // The result is that of this texture's UpdateTexture. The source was only read, so it gets no
    // update.
    return UpdateTexture();
}
