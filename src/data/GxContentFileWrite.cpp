/*
 * Serialises content through a caller's write function into a memory stream, then passes the
 * finished bytes to the sidecar writer for the target path. GxWriteContentBytes produces the
 * bytes; GxWriteContentFile loads the current file with the player's own checks to decide whether
 * it is kept as the earlier generation and whether its sidecar line is recorded with the new file.
 */
#include "data/GxContentFileWrite.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "data/GxBinBuffer.h"
#include "data/GxContentBinaryWriter.h"
#include "data/GxContentTextWriter.h"
#include "data/GxFileSidecar.h"
#include "data/GxPlayerFileLoad.h"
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
        // The writer is scoped to be destroyed before fclose, so it never outlives the stream it
        // writes to.
        const std::unique_ptr<GxContentWriterBase> writer = MakeWriter(binary, memory);
        ok = write(*writer) && writer->GetErrorCount() == 0;
    }
    // The memory block and its size are final only once the stream is closed.
    ok = std::fclose(memory) == 0 && ok;
    if (ok) {
        out.assign(bytes, bytes + size);
    }
    // The memory block belongs to the caller of open_memstream and is freed on failure as well.
    std::free(bytes);
    return ok;
}

bool GxWriteContentFile(std::u16string_view path, bool binary, const GxContentWriteFunction& write,
                        GxKeepPrevious keep)
{
    std::vector<uint8_t> bytes;
    if (!GxWriteContentBytes(binary, write, bytes)) {
        return false;
    }
    // Only bytes that passed the checks a load makes are worth keeping.
    GxBinBuffer old;
    const bool oldSound = GxLoadPlayerBytes(path, old) == GxPlayerFileFault::None;
    const bool same = oldSound && old.GetSize() == bytes.size() &&
                      std::equal(bytes.begin(), bytes.end(), old.GetData());
    if (keep == GxKeepPrevious::Yes && oldSound && !same &&
        !GxWriteFileWithSidecar(std::u16string(path) + std::u16string(kGxPreviousSuffix), old.GetData(),
                                old.GetSize(), {})) {
        return false;
    }
    // An empty string is passed when there was no sound old file or the content did not change.
    const std::string previousSum = oldSound && !same ? GxSidecarLine(old.GetData(), old.GetSize()) : std::string();
    return GxWriteFileWithSidecar(path, bytes.data(), bytes.size(), previousSum);
}
