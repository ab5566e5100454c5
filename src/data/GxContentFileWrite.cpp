#include "data/GxContentFileWrite.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "data/GxContentBinaryWriter.h"
#include "data/GxContentTextWriter.h"
#include "platform/GxPlatformFile.h"

namespace {

std::unique_ptr<GxContentWriterBase> MakeWriter(bool binary, FILE* file)
{
    if (binary) {
        return std::make_unique<GxContentBinaryWriter>(file);
    }
    return std::make_unique<GxContentTextWriter>(file);
}

}  // namespace

bool GxWriteContentBytes(bool binary, const GxContentWriteFunction& write, std::vector<uint8_t>& out)
{
    out.clear();
    char* bytes = nullptr;
    size_t size = 0;
    FILE* memory = open_memstream(&bytes, &size);
    if (!memory) {
        return false;
    }
    bool ok = false;
    {
        const std::unique_ptr<GxContentWriterBase> writer = MakeWriter(binary, memory);
        ok = write(*writer) && writer->GetErrorCount() == 0;
    }
    // The memory block and its size are final only once the stream is closed.
    ok = std::fclose(memory) == 0 && ok;
    if (ok) {
        out.assign(bytes, bytes + size);
    }
    std::free(bytes);
    return ok;
}

bool GxWriteContentFile(std::u16string_view path, bool binary, const GxContentWriteFunction& write)
{
    std::vector<uint8_t> bytes;
    return GxWriteContentBytes(binary, write, bytes) && GxPlatformWriteFileAtomically(path, bytes.data(), bytes.size());
}
