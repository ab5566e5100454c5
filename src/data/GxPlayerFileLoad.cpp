#include "data/GxPlayerFileLoad.h"

#include <limits>
#include <optional>

#include "data/GxBinBuffer.h"
#include "data/GxContentReaderSelect.h"
#include "platform/GxPlatformFile.h"

bool GxLoadPlayerFile(std::u16string_view path, GxBinBuffer& out)
{
    out.Release();
    GxNativeFile file;
    if (!file.OpenRead(path)) {
        return false;
    }
    const std::optional<uint64_t> size = file.GetSize();
    if (!size || *size > std::numeric_limits<uint32_t>::max()) {
        return false;
    }
    const auto length = static_cast<uint32_t>(*size);
    uint8_t* data = out.AllocateForOverwrite(length);
    if (length > 0 && (!data || file.Read(data, length) != length)) {
        out.Release();
        return false;
    }
    return true;
}

std::unique_ptr<GxContentReaderBase> GxOpenPlayerContent(const GxBinBuffer& buffer, std::string_view binaryTag,
                                                         std::string_view textTag)
{
    const bool text = GxContentIsTextForm(buffer.GetData(), buffer.GetSize());
    std::unique_ptr<GxContentReaderBase> reader = GxCreateContentReader(buffer);
    uint32_t version = 0;
    if (!reader->ReadHeader(text ? textTag : binaryTag, version)) {
        return nullptr;
    }
    return reader;
}
