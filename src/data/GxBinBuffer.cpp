/*
 * Both allocators free any old block first, record the new size and set the use count to 1;
 * Release puts all three fields back to empty.
 */
#include "data/GxBinBuffer.h"

#include <cstring>

uint8_t* GxBinBuffer::Allocate(uint32_t size)
{
    uint8_t* data = AllocateForOverwrite(size);
    if (data) {
        std::memset(data, 0, size);
    }
    return data;
}

uint8_t* GxBinBuffer::AllocateForOverwrite(uint32_t size)
{
    Release();
    // A size of 0 leaves m_Data null, so GetData answers null and GetFirstByte answers 0.
    if (size > 0) {
        m_Data = std::make_unique_for_overwrite<uint8_t[]>(size);
    }
    m_Size = size;
    m_UseCount = 1;
    return m_Data.get();
}

void GxBinBuffer::Release()
{
    m_Data.reset();
    m_Size = 0;
    m_UseCount = 0;
}
