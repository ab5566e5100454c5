// Choice between the two content readers.
#include "data/GxContentReaderSelect.h"

#include <cstring>

#include "data/GxBinBuffer.h"
#include "data/GxContentBinaryReader.h"
#include "data/GxContentTextReader.h"

// A text file saved by an editor may start with a UTF-8 byte-order mark.
bool GxContentIsTextForm(const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (size >= 4 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0) {
        bytes += 3;
        size -= 3;
    }
    return size > 0 && bytes[0] == 'T';
}

std::unique_ptr<GxContentReaderBase> GxCreateContentReader(const void* data, size_t size)
{
    if (GxContentIsTextForm(data, size)) {
        return std::make_unique<GxContentTextReader>(data, size);
    }
    return std::make_unique<GxContentBinaryReader>(data, size);
}

std::unique_ptr<GxContentReaderBase> GxCreateContentReader(const GxBinBuffer& buffer)
{
    return GxCreateContentReader(buffer.GetData(), buffer.GetSize());
}
