/*
 * Streams a loader through a ring of kRingBlocks equal blocks. Create sizes the blocks from the
 * format, asks the device buffer to signal m_Signal at each block boundary, and starts the fill
 * thread. Play seeks, resets the counters and fills kBlocksAhead blocks ahead. After that, each
 * notification counts one block as played and writes the next one at m_WriteOffset, which wraps
 * around the ring. Read and loop positions are byte offsets into the source, converted from frames
 * through blockAlign. The caller's thread and the fill thread share this state under m_Lock.
 */
#include "sound/GxSoundBufferStream.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "base/GxLog.h"
#include "sound/GxSoundLoaderBase.h"

bool GxSoundBufferStream::Create(GxSoundLoaderBase* loader)
{
    // Any earlier ring and its thread are ended first, outside the lock that Stop itself takes.
    Stop();
    GxMutexScopedLock lock(m_Lock);
    m_Loader = loader;
    m_Format = loader->GetFormat();
    // The rounding below divides by this value, so at least 1 is used to avoid dividing by zero.
    const uint32_t blockAlign = std::max<uint32_t>(m_Format.blockAlign, 1);
    // Bytes per second divided by four, a quarter second. At 44100 Hz with block alignment 4, this
    // is 44100 bytes, and the ring is 352800 bytes.
    const uint64_t quarter = static_cast<uint64_t>(m_Format.blockAlign) * m_Format.samplesPerSec * 2 / 8;
    // Rounded up to whole frames so a block never splits a frame; block alignment 6 at 22050 Hz
    // gives 33075, which rounds up to 33078.
    m_BlockSize = static_cast<uint32_t>((quarter + blockAlign - 1) / blockAlign * blockAlign);
    m_RingSize = m_BlockSize * kRingBlocks;
    m_TotalSize = static_cast<uint32_t>(std::min<uint64_t>(static_cast<uint64_t>(loader->GetLength()) * m_Format.blockAlign, UINT32_MAX));
    m_Buffer = GxSoundDeviceBuffer::Create(m_Mixer, m_Format, m_RingSize);
    if (!m_Buffer) {
        ErrorLog(u"Error/GxSoundBufferStream::Create セカンダリバッファ作成に失敗しました %x\n", -1);
        ResetFields();
        return false;
    }
    std::vector<uint32_t> positions;
    for (uint32_t i = 1; i < kRingBlocks; ++i) {
        positions.push_back(m_BlockSize * i);
    }
    // The eighth notification is the ring's last byte, which stands for the wrap back to block 0.
    positions.push_back(m_RingSize - 1);
    m_Buffer->SetNotifications(std::move(positions), &m_Signal);
    m_Block.assign(m_BlockSize, 0);
    // Cleared before the thread starts so it cannot wake on a stale notification.
    m_Signal.Reset();
    try {
        // A failure to start the thread arrives as std::system_error; everything is then reset and
        // Create fails.
        m_Thread = std::thread(&GxSoundBufferStream::FillThread, this);
    } catch (const std::system_error&) {
        ErrorLog(u"Error/GxSoundBufferStream::Create ストリーム再生スレッドの作成に失敗しました\n");
        ResetFields();
        return false;
    }
    return true;
}

bool GxSoundBufferStream::PlayEx(int loops, int ignored, uint32_t startFrame, uint32_t loopFrame, int32_t volume,
                                 int32_t pan)
{
    GxMutexScopedLock lock(m_Lock);
    // These values force the checks in SetVolume and SetPan to differ, so the new volume and pan
    // reach the device unless they equal these values.
    m_CachedVolume = 1;
    m_CachedPan = 100000;
    SetVolume(volume);
    SetPan(pan);
    return Play(loops, ignored, startFrame, loopFrame);
}

bool GxSoundBufferStream::Play(int loops, int ignored, uint32_t startFrame, uint32_t loopFrame)
{
    GxMutexScopedLock lock(m_Lock);
    if (!m_Buffer) {
        ErrorLog(u"Error/GxSoundBufferStream::Play 失敗 %x\n", -1);
        return false;
    }
    m_Buffer->Stop();
    m_Buffer->SetCurrentPosition(0);
    // A failed seek is only logged, and playback goes on from wherever the loader is.
    if (!m_Loader->Seek(startFrame)) {
        ErrorLog(u"Error/GxSoundBufferStream::Play ストリーミング再生シーク失敗\n");
    }
    m_Loader->SetLoopPosition(loopFrame);
    const uint64_t blockAlign = m_Format.blockAlign;
    m_WriteOffset = 0;
    // For example, start frame 1000 at block alignment 4 is byte 4000.
    m_ReadPosition = startFrame * blockAlign;
    m_LoopStart = m_Loader->GetLoopPosition() * blockAlign;
    // Both ends are the full length, so the loop region runs from the loop position to the end of
    // the sound.
    m_LoopEnd = m_SoundEnd = m_Loader->GetLength() * blockAlign;
    m_LoopsLeft = loops;
    m_FilledBlocks = 0;
    m_Signal.Reset();
    // Seven of the eight blocks are filled, leaving one block of slack that each boundary
    // notification refills.
    for (uint32_t i = 0; i < kBlocksAhead; ++i) {
        FillBlock();
    }
    m_Buffer->Play(true);
    return true;
}

void GxSoundBufferStream::FillBlock()
{
    const uint32_t blockAlign = m_Format.blockAlign;
    uint32_t filled = 0;
    bool starved = false;
    while (filled < m_BlockSize) {
        if (m_LoopsLeft != 0 && (m_ReadPosition == m_LoopEnd || m_Loader->IsEnd())) {
            // With an empty loop region, an endless loop stops filling this block here, and a
            // counted loop is dropped so the sound ends.
            if (m_LoopStart >= m_LoopEnd) {
                if (m_LoopsLeft < 0) {
                    break;
                }
                m_LoopsLeft = 0;
            } else {
                if (!m_Loader->Seek(static_cast<uint32_t>(m_LoopStart / blockAlign))) {
                    ErrorLog(u"Error/GxSoundBufferStream::FillBlock ストリーミング再生シーク失敗\n");
                    break;
                }
                m_ReadPosition = m_LoopStart;
                // Only counted loops go down; a negative count stays endless.
                if (m_LoopsLeft > 0) {
                    --m_LoopsLeft;
                }
            }
        }
        // While loops remain, reading stops at the loop end; on the last pass it stops at the
        // sound end.
        const uint64_t limit = m_LoopsLeft != 0 ? m_LoopEnd : m_SoundEnd;
        // The inner min keeps the subtraction from going below zero once the read position has
        // passed the limit.
        const uint32_t wanted = static_cast<uint32_t>(std::min<uint64_t>(limit - std::min(limit, m_ReadPosition), m_BlockSize - filled));
        uint32_t got = 0;
        if (wanted > 0) {
            m_Loader->Read(m_Block.data() + filled, wanted, &got);
        }
        m_ReadPosition += got;
        filled += got;
        starved = wanted > 0 && got == 0;
        // Stops on an empty read, or once the last pass has reached the loader's end.
        if (got == 0 || (m_LoopsLeft == 0 && m_Loader->IsEnd())) {
            break;
        }
    }
    // A source that ends before its announced length (damaged or cut
    // short) is at its end now; otherwise the ring would never drain.
    if (starved && m_LoopsLeft == 0) {
        m_ReadPosition = m_SoundEnd;
    }
    if (filled > 0) {
        // Only blocks holding data are counted, so the count drains to 0 after the sound ends.
        ++m_FilledBlocks;
    }
    // The rest of the block is filled with silence (128 for 8-bit samples, 0 otherwise), so a
    // whole block is always written.
    std::memset(m_Block.data() + filled, m_Format.bitsPerSample == 8 ? 128 : 0, m_BlockSize - filled);
    m_Buffer->Write(m_WriteOffset, m_Block.data(), m_BlockSize);
    // After the eighth block the offset wraps back to 0.
    m_WriteOffset = (m_WriteOffset + m_BlockSize) % m_RingSize;
}

void GxSoundBufferStream::FillThread()
{
    // Ends when the signal is told to quit; Done after each notification is what IsFillIdle waits
    // for.
    while (m_Signal.Wait() == GxSoundSignal::Wake::Notified) {
        const bool stopped = !OnNotification();
        m_Signal.Done();
        if (stopped) {
            return;
        }
    }
}

bool GxSoundBufferStream::OnNotification()
{
    GxMutexScopedLock lock(m_Lock);
    if (m_RingSize == 0 || !m_Buffer) {
        // A ring released by Stop ends the thread, even if a notification was already queued.
        return false;
    }
    if (m_FilledBlocks > 0) {
        // Each notification means one block has been played.
        --m_FilledBlocks;
    }
    // The device buffer stops only after the source is used up, no loops remain, and every filled
    // block has been played.
    if (m_FilledBlocks == 0 && m_LoopsLeft == 0 && m_ReadPosition >= m_SoundEnd) {
        m_Buffer->Stop();
    }
    // Keeps at most kBlocksAhead blocks filled ahead of playback.
    if (m_FilledBlocks < kBlocksAhead) {
        FillBlock();
    }
    return true;
}

bool GxSoundBufferStream::IsFillIdle()
{
    return m_Signal.IsIdle();
}

void GxSoundBufferStream::Stop()
{
    // The thread may be waiting for this lock: it is only signalled here,
    // and joined after the lock is given up.
    {
        GxMutexScopedLock lock(m_Lock);
        // A ring size of 0 makes any notification still handled by the thread return false.
        m_RingSize = 0;
        if (m_Buffer) {
            m_Buffer->Stop();
        }
        m_Signal.Quit();
    }
    if (m_Thread.joinable()) {
        m_Thread.join();
    }
    GxMutexScopedLock lock(m_Lock);
    // The fields are reset only after the thread has ended, so it never sees them half cleared.
    ResetFields();
}

void GxSoundBufferStream::ResetFields()
{
    m_Buffer.reset();
    m_Format = GxSoundFormat();
    m_Loader = nullptr;
    m_RingSize = m_TotalSize = m_BlockSize = 0;
    m_WriteOffset = 0;
    m_ReadPosition = m_LoopStart = m_LoopEnd = m_SoundEnd = 0;
    m_LoopsLeft = 0;
    m_FilledBlocks = 0;
    m_CachedVolume = 1;
    m_CachedPan = 100000;
    m_Block.clear();
    m_Signal.Reset();
}

bool GxSoundBufferStream::IsPlaying()
{
    GxMutexScopedLock lock(m_Lock);
    return m_Buffer && m_Buffer->IsPlaying();
}

void GxSoundBufferStream::SetVolume(int32_t volume)
{
    GxMutexScopedLock lock(m_Lock);
    // Repeated values are not sent to the device again.
    if (m_Buffer && volume != m_CachedVolume) {
        m_Buffer->SetVolume(volume);
        m_CachedVolume = volume;
    }
}

int32_t GxSoundBufferStream::GetVolume()
{
    GxMutexScopedLock lock(m_Lock);
    return m_Buffer ? m_Buffer->GetVolume() : 0;
}

void GxSoundBufferStream::SetPan(int32_t pan)
{
    GxMutexScopedLock lock(m_Lock);
    if (m_Buffer && pan != m_CachedPan) {
        m_Buffer->SetPan(pan);
        m_CachedPan = pan;
    }
}

int32_t GxSoundBufferStream::GetPan()
{
    GxMutexScopedLock lock(m_Lock);
    return m_Buffer ? m_Buffer->GetPan() : 0;
}
