// Translation of the engine's device states into OpenGL and the render-target
// plumbing. Targets are top-down (row 0 = top of the picture) so that
// captures and textures made from them read the same way as loaded pictures;
// the one flip happens when the back buffer is copied into the window.
#include "gfx/GxGLDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "gfx/GxStateCache.h"

namespace {

// Maps the engine's blend factors to GL; any unlisted value becomes GL_ONE.
GLenum BlendFactorToGL(uint32_t factor)
{
    switch (factor) {
    case kGxBlendZero: return GL_ZERO;
    case kGxBlendOne: return GL_ONE;
    case kGxBlendSrcColor: return GL_SRC_COLOR;
    case kGxBlendInvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case kGxBlendSrcAlpha: return GL_SRC_ALPHA;
    case kGxBlendInvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case kGxBlendDestAlpha: return GL_DST_ALPHA;
    case kGxBlendInvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case kGxBlendDestColor: return GL_DST_COLOR;
    case kGxBlendInvDestColor: return GL_ONE_MINUS_DST_COLOR;
    case 11: return GL_SRC_ALPHA_SATURATE;
    default: return GL_ONE;
    }
}

// Unlisted operations blend by adding.
GLenum BlendOpToGL(uint32_t op)
{
    switch (op) {
    case kGxBlendOpSubtract: return GL_FUNC_SUBTRACT;
    case kGxBlendOpRevSubtract: return GL_FUNC_REVERSE_SUBTRACT;
    case kGxBlendOpMin: return GL_MIN;
    case kGxBlendOpMax: return GL_MAX;
    default: return GL_FUNC_ADD;
    }
}

// Unlisted address modes wrap with GL_REPEAT.
GLint AddressToGL(uint32_t address)
{
    switch (address) {
    case kGxAddressMirror: return GL_MIRRORED_REPEAT;
    case kGxAddressClamp: return GL_CLAMP_TO_EDGE;
    case 4: return GL_CLAMP_TO_BORDER;
    case 5: return GL_MIRRORED_REPEAT;
    default: return GL_REPEAT;
    }
}

// Unset states read as 0; these are the pipeline's own defaults then.
uint32_t StateOr(const GxStateCache& cache, uint32_t state, uint32_t fallback)
{
    const uint32_t value = cache.GetRenderState(state);
    return value ? value : fallback;
}

}  // namespace

// Starts from Destroy, so it can be called again. It queries the GL limits, builds the batch, the
// shared framebuffers and the unit-0 sampler, and sets fixed pipeline defaults. It then makes the
// back buffer and binds it, with its own depth, as the first target.
bool GxGLDevice::Create(int backBufferWidth, int backBufferHeight)
{
    Destroy();
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_Limits.maxTextureSize);
    glGetIntegerv(GL_MAX_DRAW_BUFFERS, &m_Limits.maxDrawBuffers);
    glGetIntegerv(GL_MAX_COLOR_ATTACHMENTS, &m_Limits.maxColorAttachments);
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &m_Limits.maxTextureUnits);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &m_Limits.maxRenderbufferSize);
    GLint viewport[2] = {};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    m_Limits.maxViewportWidth = viewport[0];
    m_Limits.maxViewportHeight = viewport[1];
    m_Limits.s3tc = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
    // Usable draw buffers are bounded by both limits and never drop below 1: 8 draw buffers with 4
    // colour attachments give 4.
    m_Limits.maxDrawBuffers = std::max(1, std::min(m_Limits.maxDrawBuffers, m_Limits.maxColorAttachments));
    if (!m_Batch.Create()) return false;
    glGenFramebuffers(1, &m_Framebuffer);
    glGenFramebuffers(2, m_BlitFramebuffers);
    glGenSamplers(1, &m_Sampler);
    // Only texture unit 0 is sampled through this one sampler; ApplySamplerState ignores other
    // units.
    glBindSampler(0, m_Sampler);
    glSamplerParameteri(m_Sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(m_Sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(m_Sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(m_Sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Byte alignment lets rows of any width be read and uploaded without padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDepthFunc(GL_LEQUAL);
    // Scissoring stays on so the clip rectangle always applies; only the window and texture blits
    // turn it off briefly.
    glEnable(GL_SCISSOR_TEST);
    // One slot per usable draw buffer, holding the attached texture or 0.
    m_ColorAttachments.assign(static_cast<size_t>(m_Limits.maxDrawBuffers), 0);
    m_DepthAttachment = 0;
    if (!CreateBackBuffer(backBufferWidth, backBufferHeight)) {
        m_Batch.Destroy();
        return false;
    }
    // Set before binding, because BindColorTarget and BindDepthTarget refuse to work on a device
    // not marked created.
    m_Created = true;
    return BindColorTarget(0, 0, m_BackBufferWidth, m_BackBufferHeight) && BindDepthTarget(0);
}

bool GxGLDevice::CreateBackBuffer(int width, int height)
{
    m_BackBufferWidth = std::max(1, width);
    m_BackBufferHeight = std::max(1, height);
    glGenTextures(1, &m_BackTexture);
    glBindTexture(GL_TEXTURE_2D, m_BackTexture);
    // A single level, so the texture is complete without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // RGBA8 storage with BGRA and 8_8_8_8_REV transfers, so pixels travel as 32-bit ARGB words,
    // the same layout ReadPixels uses.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_BackBufferWidth, m_BackBufferHeight, 0, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &m_BackDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_BackDepth);
    // Combined 24-bit depth and 8-bit stencil. BindDepthTarget uses this depth when it is given
    // none.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, m_BackBufferWidth, m_BackBufferHeight);
    glGenFramebuffers(1, &m_BackFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_BackFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_BackTexture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_BackDepth);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void GxGLDevice::Destroy()
{
    // Does nothing on a device that was never created or is already destroyed.
    if (!m_Created) return;
    m_Batch.Destroy();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &m_Framebuffer);
    glDeleteFramebuffers(1, &m_BackFramebuffer);
    glDeleteFramebuffers(2, m_BlitFramebuffers);
    m_BlitFramebuffers[0] = m_BlitFramebuffers[1] = 0;
    glDeleteTextures(1, &m_BackTexture);
    glDeleteRenderbuffers(1, &m_BackDepth);
    glDeleteSamplers(1, &m_Sampler);
    m_Framebuffer = m_BackFramebuffer = m_BackTexture = m_BackDepth = m_Sampler = 0;
    m_Created = false;
}

void GxGLDevice::ApplyRenderState(uint32_t state, const GxStateCache& cache)
{
    if (!m_Created) return;
    // Queued quads were recorded under the old state, so they are drawn before it changes. Every
    // call counts as a state change, even when the value is the same.
    m_Batch.Flush();
    ++m_StateChanges;
    const uint32_t value = cache.GetRenderState(state);
    switch (state) {
    case kGxRsAlphaBlendEnable:
        value ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        break;
    case kGxRsSrcBlend:
    case kGxRsDestBlend:
    case kGxRsBlendOp:
    case kGxRsSeparateAlphaBlendEnable:
    case kGxRsSrcBlendAlpha:
    case kGxRsDestBlendAlpha:
    case kGxRsBlendOpAlpha:
        // Any blend-related state re-applies the whole blend setup from the cache, because factors
        // and equations are set together.
        ApplyBlend(cache);
        break;
    case kGxRsZEnable:
        value ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        break;
    case kGxRsZWriteEnable:
        glDepthMask(value ? GL_TRUE : GL_FALSE);
        break;
    case kGxRsAlphaTestEnable:
        // Alpha testing, its reference value and specular live in the batch's shader state, not in
        // GL.
        m_Batch.EditShaderState().alphaTest = value != 0;
        break;
    case kGxRsAlphaRef:
        // The reference is the low byte over 255: 128 gives about 0.502.
        m_Batch.EditShaderState().alphaRef = static_cast<float>(value & 0xFF) / 255.0f;
        break;
    case kGxRsSpecularEnable:
        m_Batch.EditShaderState().specular = value != 0;
        break;
    case kGxRsCullMode:
        m_CullMode = value;
        ApplyCulling();
        break;
    case kGxRsFillMode:
        // Wireframe draws lines and point mode draws points; every other value fills.
        glPolygonMode(GL_FRONT_AND_BACK, value == kGxFillWireframe ? GL_LINE : value == kGxFillPoint ? GL_POINT : GL_FILL);
        break;
    default:
        // Lighting, fog, ambient and multisampling concern model drawing,
        // which pre-transformed quads never use; they live in the cache only.
        break;
    }
}

void GxGLDevice::ApplyBlend(const GxStateCache& cache)
{
    // With all three states unset, the defaults one, zero and add leave the source colour as it
    // is.
    const GLenum src = BlendFactorToGL(StateOr(cache, kGxRsSrcBlend, kGxBlendOne));
    const GLenum dst = BlendFactorToGL(StateOr(cache, kGxRsDestBlend, kGxBlendZero));
    const GLenum op = BlendOpToGL(StateOr(cache, kGxRsBlendOp, kGxBlendOpAdd));
    // Separate alpha factors and operation apply only when enabled; otherwise alpha blends like
    // colour.
    if (cache.GetRenderState(kGxRsSeparateAlphaBlendEnable)) {
        glBlendFuncSeparate(src, dst, BlendFactorToGL(StateOr(cache, kGxRsSrcBlendAlpha, kGxBlendOne)),
                            BlendFactorToGL(StateOr(cache, kGxRsDestBlendAlpha, kGxBlendZero)));
        glBlendEquationSeparate(op, BlendOpToGL(StateOr(cache, kGxRsBlendOpAlpha, kGxBlendOpAdd)));
    } else {
        glBlendFunc(src, dst);
        glBlendEquation(op);
    }
}

// Targets are stored top-down, so a winding that is clockwise on screen is
// counter-clockwise in GL's window coordinates.
void GxGLDevice::ApplyCulling()
{
    // Any mode other than CW and CCW turns culling off.
    if (m_CullMode != kGxCullCW && m_CullMode != kGxCullCCW) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(m_CullMode == kGxCullCW ? GL_CW : GL_CCW);
}

void GxGLDevice::ApplyStageState(uint32_t stage, uint32_t state, const GxStateCache& cache)
{
    // Only stage 0, and only its colour and alpha operations, reach the shader; other stages and
    // states stay in the cache.
    if (!m_Created || stage != 0) return;
    const uint32_t value = cache.GetStageState(stage, state);
    // A change is counted only when the value differs from the shader state.
    if (state == kGxTssColorOp && m_Batch.GetShaderState().colorOp != value) {
        ++m_StateChanges;
        m_Batch.EditShaderState().colorOp = value;
    } else if (state == kGxTssAlphaOp && m_Batch.GetShaderState().alphaOp != value) {
        ++m_StateChanges;
        m_Batch.EditShaderState().alphaOp = value;
    }
}

void GxGLDevice::ApplySamplerState(uint32_t sampler, uint32_t state, const GxStateCache& cache)
{
    // Only sampler 0 is mapped to GL; other samplers are ignored.
    if (!m_Created || sampler != 0) return;
    m_Batch.Flush();
    ++m_StateChanges;
    const uint32_t value = cache.GetSamplerState(sampler, state);
    switch (state) {
    case kGxSampMagFilter:
        // Point maps to nearest and every other filter to linear; no mipmap filtering is set.
        glSamplerParameteri(m_Sampler, GL_TEXTURE_MAG_FILTER, value == kGxFilterPoint ? GL_NEAREST : GL_LINEAR);
        break;
    case kGxSampMinFilter:
        glSamplerParameteri(m_Sampler, GL_TEXTURE_MIN_FILTER, value == kGxFilterPoint ? GL_NEAREST : GL_LINEAR);
        break;
    case kGxSampAddressU:
        glSamplerParameteri(m_Sampler, GL_TEXTURE_WRAP_S, AddressToGL(value));
        break;
    case kGxSampAddressV:
        glSamplerParameteri(m_Sampler, GL_TEXTURE_WRAP_T, AddressToGL(value));
        break;
    default:
        break;
    }
}

bool GxGLDevice::BindColorTarget(int index, unsigned texture, int width, int height)
{
    // The index must lie within the usable draw buffers, and nothing works before Create.
    if (!m_Created || index < 0 || index >= static_cast<int>(m_ColorAttachments.size())) return false;
    m_Batch.Flush();
    // A zero texture at an index above 0 detaches that extra target. On the back buffer only the
    // record is cleared, since that framebuffer has no extra attachments.
    if (index > 0 && texture == 0) {
        m_ColorAttachments[static_cast<size_t>(index)] = 0;
        if (!m_BackBufferTarget) {
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + index, GL_TEXTURE_2D, 0, 0);
            UpdateDrawBuffers();
        }
        return true;
    }
    // Extra targets belong to a texture target at index 0.
    if (index > 0 && m_BackBufferTarget) return false;
    // A zero texture at index 0 selects the back buffer. The caller's size is replaced by the back
    // buffer's, and all attachment records are cleared.
    if (texture == 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_BackFramebuffer);
        m_BackBufferTarget = true;
        std::fill(m_ColorAttachments.begin(), m_ColorAttachments.end(), 0u);
        width = m_BackBufferWidth;
        height = m_BackBufferHeight;
    } else {
        // Texture targets share one framebuffer; attaching at one index leaves the other indices
        // attached as before.
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + index, GL_TEXTURE_2D, texture, 0);
        m_ColorAttachments[static_cast<size_t>(index)] = texture;
        m_BackBufferTarget = false;
        UpdateDrawBuffers();
        // An incomplete framebuffer returns false with the new attachment already in place.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    }
    // Only index 0 sets the target size, the viewport and the shader's target size.
    if (index == 0) {
        m_TargetWidth = std::max(1, width);
        m_TargetHeight = std::max(1, height);
        glViewport(0, 0, m_TargetWidth, m_TargetHeight);
        UpdateTargetShaderState();
    }
    return true;
}

void GxGLDevice::UpdateDrawBuffers()
{
    std::vector<GLenum> buffers;
    for (size_t i = 0; i < m_ColorAttachments.size(); ++i)
        buffers.push_back(m_ColorAttachments[i] ? GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i) : GL_NONE);
    glDrawBuffers(static_cast<GLsizei>(buffers.size()), buffers.data());
    glReadBuffer(m_ColorAttachments[0] ? GL_COLOR_ATTACHMENT0 : GL_NONE);
}

bool GxGLDevice::BindDepthTarget(unsigned renderbuffer)
{
    if (!m_Created) return false;
    m_Batch.Flush();
    // A renderbuffer of 0 asks for the back buffer's depth.
    unsigned depth = renderbuffer ? renderbuffer : m_BackDepth;
    // On the back buffer nothing is attached; the result only says whether the request was that
    // buffer's own depth.
    if (m_BackBufferTarget) return depth == m_BackDepth;
    // OpenGL draws only where every attachment reaches: the back buffer's
    // depth on a larger texture target would cut its drawing to the back
    // buffer's size, so such a target goes without depth.
    if (!renderbuffer && (m_TargetWidth > m_BackBufferWidth || m_TargetHeight > m_BackBufferHeight)) depth = 0;
    // Attaches to the texture framebuffer bound by BindColorTarget and relies on the size that
    // call set, so it must follow it.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    m_DepthAttachment = depth;
    return true;
}

void GxGLDevice::UpdateTargetShaderState()
{
    GxQuadShaderState& state = m_Batch.EditShaderState();
    state.targetWidth = static_cast<float>(m_TargetWidth);
    state.targetHeight = static_cast<float>(m_TargetHeight);
    // The scissor is re-applied for the new target with the same clip rectangle.
    SetScissor(m_ClipRect);
}

void GxGLDevice::SetClipRect(const GxRect& rect)
{
    if (!m_Created) return;
    // Queued quads were clipped by the old rectangle, so they are drawn first.
    m_Batch.Flush();
    m_ClipRect = rect;
    SetScissor(rect);
}

void GxGLDevice::SetScissor(const GxRect& rect)
{
    // Inverted rectangles clamp to zero size and let nothing through: left 10 and right 5 give
    // width 0.
    const int width = std::max(0, GxRectWidth(rect));
    const int height = std::max(0, GxRectHeight(rect));
    // The rectangle's top goes in unchanged as GL's y, which matches targets stored top-down.
    glScissor(rect.left, rect.top, width, height);
}

void GxGLDevice::Clear(uint32_t flags, GxColor color, float z, uint32_t stencil, const GxRect* rects, int rectCount)
{
    if (!m_Created) return;
    m_Batch.Flush();
    GLbitfield mask = 0;
    if (flags & kGxClearTarget) {
        // Colour channels come from the ARGB word: 0x80FF0000 gives red 1, green and blue 0, and
        // alpha about 0.502.
        glClearColor(((color >> 16) & 0xFF) / 255.0f, ((color >> 8) & 0xFF) / 255.0f, (color & 0xFF) / 255.0f,
                     ((color >> 24) & 0xFF) / 255.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & kGxClearZBuffer) {
        glClearDepth(z);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & kGxClearStencil) {
        glClearStencil(static_cast<GLint>(stencil));
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    // glClear obeys the depth write mask, so writes are forced on for the clear and the caller's
    // mask is restored afterwards.
    GLboolean depthWrites = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    glDepthMask(GL_TRUE);
    // Without rectangles the clear still covers only the clip rectangle, because scissoring is on.
    if (!rects || rectCount <= 0) {
        glClear(mask);
    } else {
        // A cleared rectangle never reaches past the clip rectangle.
        for (int i = 0; i < rectCount; ++i) {
            GxRect r = rects[i];
            r.left = std::max(r.left, m_ClipRect.left);
            r.top = std::max(r.top, m_ClipRect.top);
            r.right = std::min(r.right, m_ClipRect.right);
            r.bottom = std::min(r.bottom, m_ClipRect.bottom);
            if (GxRectWidth(r) <= 0 || GxRectHeight(r) <= 0) continue;
            SetScissor(r);
            glClear(mask);
        }
        SetScissor(m_ClipRect);
    }
    glDepthMask(depthWrites);
}

bool GxGLDevice::ReadPixels(const GxRect& rect, uint32_t* destination)
{
    if (!m_Created || GxRectWidth(rect) <= 0 || GxRectHeight(rect) <= 0) return false;
    m_Batch.Flush();
    const int width = GxRectWidth(rect);
    const int height = GxRectHeight(rect);
    // Errors left over from earlier calls are drained, so the result reflects only this read.
    while (glGetError() != GL_NO_ERROR) {
    }
    // Rows arrive top first in destination, which needs room for width * height words. A texture
    // target without attachment 0 has no read buffer.
    glReadPixels(rect.left, rect.top, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, destination);
    return glGetError() == GL_NO_ERROR;
}

void GxGLDevice::PresentToWindow(int windowWidth, int windowHeight, const GxRect* source, const GxRect* destination)
{
    if (!m_Created) return;
    m_Batch.Flush();
    // Without rectangles, the whole back buffer goes to the whole window.
    const GxRect src = source ? *source : GxRect{0, 0, m_BackBufferWidth, m_BackBufferHeight};
    const GxRect dst = destination ? *destination : GxRect{0, 0, windowWidth, windowHeight};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_BackFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Blits obey the scissor test, so it is off for the copy.
    glDisable(GL_SCISSOR_TEST);
    // Same-size copies go pixel for pixel; scaling, such as 640 x 480 into 1280 x 960, filters
    // linearly.
    const bool sameSize = GxRectWidth(src) == GxRectWidth(dst) && GxRectHeight(src) == GxRectHeight(dst);
    // The window's rows run bottom-up: the destination's y range is mirrored.
    glBlitFramebuffer(src.left, src.top, src.right, src.bottom, dst.left, windowHeight - dst.top, dst.right,
                      windowHeight - dst.bottom, GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
    glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, m_BackBufferTarget ? m_BackFramebuffer : m_Framebuffer);
}

bool GxGLDevice::BlitTexture(unsigned source, const GxRect& sourceRect, unsigned destination,
                             const GxRect& destinationRect, bool linear)
{
    // Both textures must be non-zero; errors are drained first, as in ReadPixels.
    if (!m_Created || !source || !destination) return false;
    m_Batch.Flush();
    while (glGetError() != GL_NO_ERROR) {
    }
    // Two dedicated framebuffers leave the current target's attachments untouched. There is no y
    // flip, since both textures are stored top-down.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_BlitFramebuffers[0]);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, source, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_BlitFramebuffers[1]);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, destination, 0);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(sourceRect.left, sourceRect.top, sourceRect.right, sourceRect.bottom, destinationRect.left,
                      destinationRect.top, destinationRect.right, destinationRect.bottom, GL_COLOR_BUFFER_BIT,
                      linear ? GL_LINEAR : GL_NEAREST);
    glEnable(GL_SCISSOR_TEST);
    // The error state is read before the detach calls, so it reports the blit alone.
    const bool ok = glGetError() == GL_NO_ERROR;
    // Detaching keeps the framebuffers from holding the textures after the call.
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, m_BackBufferTarget ? m_BackFramebuffer : m_Framebuffer);
    return ok;
}
