// GL texture objects; see the header.
#include "gfx/GxGLTexture.h"

#include <epoxy/gl.h>

#include <vector>

#include "gfx/GxGraphics.h"
#include "gfx/GxPixelFormat.h"

namespace {

// Upload parameters for one engine format: GL internal storage, plus client format and type.
// Format and type are 0 for compressed formats, which go up as raw blocks.
struct GLFormat {
    GLenum internal;
    GLenum format;
    GLenum type;
    bool opaque;  // the alpha channel reads as 1
    bool compressed;
};

// Returns true after filling out for the eight supported formats; any other format returns false,
// and every caller treats that as failure.
bool ToGL(uint32_t format, GLFormat& out)
{
    switch (format) {
    // GL_BGRA with the _REV packed type reads each 32-bit word with blue in the low byte and alpha
    // in the high byte, which is 0xAARRGGBB as an integer on any byte order.
    case kGxFmtA8R8G8B8: out = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, false, false}; return true;
    case kGxFmtX8R8G8B8: out = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, true, false}; return true;
    case kGxFmtA4R4G4B4: out = {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, false, false}; return true;
    case kGxFmtX4R4G4B4: out = {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, true, false}; return true;
    case kGxFmtA1R5G5B5: out = {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, false, false}; return true;
    case kGxFmtDXT1: out = {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0, false, true}; return true;
    case kGxFmtDXT3: out = {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, false, true}; return true;
    case kGxFmtDXT5: out = {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, false, true}; return true;
    default: return false;
    }
}

// The destructor makes unit 0 active again, so every return path of a function holding one leaves
// the active unit as the drawing code expects.
class ScratchUnit {
public:
    explicit ScratchUnit(unsigned texture)
    {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    ~ScratchUnit()
    {
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }
};

// Drains pending GL errors, so the glGetError check after the following calls reports only errors
// from those calls.
void ClearErrors()
{
    while (glGetError() != GL_NO_ERROR) {
    }
}

}  // namespace

unsigned GxGLCreateTexture(uint32_t format, int width, int height, const void* data)
{
    GLFormat gl;
    if (!GxGraphics::HasDevice() || !ToGL(format, gl) || width <= 0 || height <= 0) return 0;
    if (gl.compressed && !GxGraphics::IsS3TCSupported()) return 0;
    ClearErrors();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    ScratchUnit unit(texture);
    // Only level 0 is ever filled; capping the max level keeps the texture complete without
    // mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // X formats may store any alpha; the swizzle makes sampling return 1 for it.
    if (gl.opaque) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    std::vector<uint8_t> zeros;
    // A null pointer becomes a zero buffer of the level's byte size, so the texture starts zeroed
    // rather than undefined.
    if (!data) {
        zeros.assign(GxLevelBytes(format, static_cast<uint32_t>(width), static_cast<uint32_t>(height)), 0);
        data = zeros.data();
    }
    // Reset so the source is read as tightly packed rows, whatever unpack state other code left.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (gl.compressed) {
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, gl.internal, width, height, 0,
                               static_cast<GLsizei>(GxLevelBytes(format, width, height)), data);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(gl.internal), width, height, 0, gl.format, gl.type, data);
    }
    // Any error from allocation, such as a size the driver rejects, deletes the texture and yields
    // 0.
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &texture);
        return 0;
    }
    return texture;
}

bool GxGLUploadRect(unsigned texture, uint32_t format, const GxRect& rect, const uint8_t* data, uint32_t pitch)
{
    GLFormat gl;
    if (!texture || !ToGL(format, gl) || GxRectWidth(rect) <= 0 || GxRectHeight(rect) <= 0) return false;
    // Batched quads may still sample this texture, so they are drawn before its contents change.
    GxGraphics::FlushDrawing();
    ClearErrors();
    ScratchUnit unit(texture);
    if (gl.compressed) {
        // Blocks go up whole: the rectangle is widened to block edges by the caller.
        glCompressedTexSubImage2D(GL_TEXTURE_2D, 0, rect.left, rect.top, GxRectWidth(rect), GxRectHeight(rect), gl.internal,
                                  static_cast<GLsizei>(GxLevelBytes(format, GxRectWidth(rect), GxRectHeight(rect))), data);
    } else {
        // GL takes the row stride in pixels: a pitch of 1024 bytes in a 4-byte format gives 256,
        // so the rectangle can be cut from a wider image. It is set back to 0 afterwards so later
        // uploads see packed rows.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(pitch / GxBytesPerPixel(format)));
        glTexSubImage2D(GL_TEXTURE_2D, 0, rect.left, rect.top, GxRectWidth(rect), GxRectHeight(rect), gl.format, gl.type, data);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    return glGetError() == GL_NO_ERROR;
}

bool GxGLReadTexture(unsigned texture, int width, int height, uint32_t* argb)
{
    // Reads all of level 0. The buffer must hold the texture's full size in words, because width
    // and height only gate the call.
    if (!texture || width <= 0 || height <= 0) return false;
    // Pending batched draws are flushed so the read includes everything issued so far.
    GxGraphics::FlushDrawing();
    ClearErrors();
    ScratchUnit unit(texture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb);
    return glGetError() == GL_NO_ERROR;
}

// Flushes before deleting because batched quads may still refer to the name. The reference is
// zeroed in every case, even without a device, so a second call does nothing.
void GxGLDeleteTexture(unsigned& texture)
{
    if (texture && GxGraphics::HasDevice()) {
        GxGraphics::FlushDrawing();
        glDeleteTextures(1, &texture);
    }
    texture = 0;
}

unsigned GxGLCreateDepthStencil(int width, int height)
{
    // Yields a 24-bit depth, 8-bit stencil renderbuffer of the given size, or 0 for no device, a
    // non-positive size or a GL error.
    if (!GxGraphics::HasDevice() || width <= 0 || height <= 0) return 0;
    ClearErrors();
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteRenderbuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

void GxGLDeleteRenderbuffer(unsigned& renderbuffer)
{
    // Same pattern as texture deletion: flush, delete, then zero the reference so repeated calls
    // are harmless.
    if (renderbuffer && GxGraphics::HasDevice()) {
        GxGraphics::FlushDrawing();
        glDeleteRenderbuffers(1, &renderbuffer);
    }
    renderbuffer = 0;
}
