/*
 * Holds a whole sound in one device buffer. Create sizes the buffer from the loader's length in
 * frames times the block alignment and reads the whole sound into it at once. Play then sets the
 * start position and starts the buffer. Every method takes m_Lock, and PlayEx holds it while
 * calling Play, which takes it again.
 */
#include "sound/GxSoundBufferStatic.h"

#include <algorithm>
#include <vector>

#include "base/GxLog.h"
#include "sound/GxSoundLoaderBase.h"

void GxSoundBufferStatic::Release()
{
    GxMutexScopedLock lock(m_Lock);
    m_Buffer.reset();
    // A size of 0 makes GetSize report that no buffer exists.
    m_Size = 0;
}

bool GxSoundBufferStatic::Create(GxSoundLoaderBase& loader)
{
    GxMutexScopedLock lock(m_Lock);
    m_Buffer.reset();
    m_Format = loader.GetFormat();
    // Frames are converted to bytes and clamped to 32 bits; for example, 44100 frames at block
    // alignment 4 is 176400 bytes.
    m_Size = static_cast<uint32_t>(std::min<uint64_t>(static_cast<uint64_t>(loader.GetLength()) * m_Format.blockAlign, UINT32_MAX));
    m_Buffer = GxSoundDeviceBuffer::Create(m_Mixer, m_Format, m_Size);
    if (!m_Buffer) {
        m_Size = 0;
        ErrorLog(u"Error/GxSoundBufferStatic::Create セカンダリバッファ作成に失敗しました\n");
        return false;
    }
    std::vector<uint8_t> bytes(m_Size);
    uint32_t got = 0;
    if (!loader.Read(bytes.data(), m_Size, &got)) {
        ErrorLog(u"Error/GxSoundBufferStatic::Create ファイルの読み込みに失敗しました\n");
        m_Buffer.reset();
        m_Size = 0;
        return false;
    }
    // Only the bytes actually read are written, so a short read still counts as success.
    m_Buffer->Write(0, bytes.data(), got);
    return true;
}

bool GxSoundBufferStatic::PlayEx(int loop, int priority, uint32_t startFrame, int32_t volume, int32_t pan)
{
    GxMutexScopedLock lock(m_Lock);
    if (!m_Buffer) {
        return false;
    }
    // Volume and pan are set before Play so the sound starts at them.
    m_Buffer->SetVolume(volume);
    m_Buffer->SetPan(pan);
    return Play(loop, priority, startFrame);
}

bool GxSoundBufferStatic::Play(int loop, int priority, uint32_t startFrame)
{
    GxMutexScopedLock lock(m_Lock);
    if (!m_Buffer) {
        ErrorLog(u"Error/GxSoundBufferStatic::Play 失敗 %x\n", -1);
        return false;
    }
    // Stopping first lets a replay start again from the new position.
    m_Buffer->Stop();
    m_Loop = loop;
    // The start frame becomes a byte offset clamped to the buffer: frame 100 at block alignment 4
    // is byte 400, and a frame past the end is clamped to m_Size.
    m_Buffer->SetCurrentPosition(static_cast<uint32_t>(std::min<uint64_t>(static_cast<uint64_t>(startFrame) * m_Format.blockAlign, m_Size)));
    // Only a loop value of -1 loops the buffer; any other value plays once, and is only stored for
    // GetLoop.
    m_Buffer->Play(loop == -1);
    return true;
}

void GxSoundBufferStatic::Stop()
{
    GxMutexScopedLock lock(m_Lock);
    if (m_Buffer) {
        m_Buffer->Stop();
    }
}

bool GxSoundBufferStatic::IsPlaying()
{
    GxMutexScopedLock lock(m_Lock);
    return m_Buffer && m_Buffer->IsPlaying();
}

void GxSoundBufferStatic::SetVolume(int32_t volume)
{
    GxMutexScopedLock lock(m_Lock);
    if (m_Buffer) {
        m_Buffer->SetVolume(volume);
    }
}

int32_t GxSoundBufferStatic::GetVolume()
{
    GxMutexScopedLock lock(m_Lock);
    // 0 when no buffer exists.
    return m_Buffer ? m_Buffer->GetVolume() : 0;
}

void GxSoundBufferStatic::SetPan(int32_t pan)
{
    GxMutexScopedLock lock(m_Lock);
    if (m_Buffer) {
        m_Buffer->SetPan(pan);
    }
}

int32_t GxSoundBufferStatic::GetPan()
{
    GxMutexScopedLock lock(m_Lock);
    return m_Buffer ? m_Buffer->GetPan() : 0;
}
