/*
 * Loads a player's file in stages and stops at the first fault: open it as a regular file, refuse
 * it above the size limit, read at most the first 32 bytes and check their header and version,
 * then read the rest and compare it with the sidecar. LoadInto empties the buffer before reading
 * and again after a refusal, so a caller gets either the whole checked file or nothing.
 * GxOpenPlayerContent serves both the header check here and callers, and picks the text or binary
 * tag from the bytes.
 */
#include "data/GxPlayerFileLoad.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "data/GxBinBuffer.h"
#include "data/GxContentReaderSelect.h"
#include "data/GxFileSidecar.h"
#include "platform/GxPlatformFile.h"

namespace {

// The binary header is 20 bytes, the text one a tag, a tab, at most ten
// digits and a line end.
constexpr size_t kHeaderBytes = 32;

// The header as the reader of its form sees it, on the first bytes only.
GxPlayerFileFault CheckHeader(const uint8_t* bytes, size_t size, const GxPlayerFileHeader& header)
{
    GxBinBuffer prefix;
    // The reader sees only this prefix, so a header must fit in those 32 bytes.
    std::memcpy(prefix.AllocateForOverwrite(static_cast<uint32_t>(size)), bytes, size);
    uint32_t version = 0;
    if (!GxOpenPlayerContent(prefix, header, &version)) {
        return GxPlayerFileFault::WrongHeader;
    }
    // With version 100, a file of 100 always passes, 90 passes only when acceptOlder is set, and
    // 101 never does.
    const bool accepted = version == header.version || (header.acceptOlder && version < header.version);
    return accepted ? GxPlayerFileFault::None : GxPlayerFileFault::WrongVersion;
}

GxPlayerFileFault OpenBounded(std::u16string_view path, GxNativeFile& file, uint64_t& size)
{
    switch (file.OpenRegularRead(path)) {
    case GxOpenRegular::Opened: break;
    case GxOpenRegular::Missing: return GxPlayerFileFault::Missing;
    case GxOpenRegular::NotAFile: return GxPlayerFileFault::NotAFile;
    case GxOpenRegular::Failed: return GxPlayerFileFault::Unreadable;
    }
    const std::optional<uint64_t> known = file.GetSize();
    if (!known) {
        return GxPlayerFileFault::Unreadable;
    }
    size = *known;
    // The limit is 64 MiB (67,108,864 bytes); a file of exactly that size passes.
    return size > kGxPlayerFileSizeLimit ? GxPlayerFileFault::TooLarge : GxPlayerFileFault::None;
}

// `header` null: any header.
GxPlayerFileFault ReadChecked(std::u16string_view path, const GxPlayerFileHeader* header, GxBinBuffer& out)
{
    GxNativeFile file;
    uint64_t size = 0;
    if (const GxPlayerFileFault fault = OpenBounded(path, file, size); fault != GxPlayerFileFault::None) {
        return fault;
    }
    // The size limit keeps the size inside 32 bits, so the cast loses nothing.
    const auto length = static_cast<uint32_t>(size);
    uint8_t* data = out.AllocateForOverwrite(length);
    // A 10-byte file is read whole here, and the read of the rest below asks for zero bytes.
    const size_t first = std::min<size_t>(length, kHeaderBytes);
    if (length == 0 || !data || file.Read(data, first) != first) {
        // An empty file counts as a wrong header, and so as damage, when a header is expected;
        // otherwise it is Unreadable, like a failed allocation or a short read.
        return length == 0 && header ? GxPlayerFileFault::WrongHeader : GxPlayerFileFault::Unreadable;
    }
    if (header) {
        if (const GxPlayerFileFault fault = CheckHeader(data, first, *header); fault != GxPlayerFileFault::None) {
            return fault;
        }
    }
    if (file.Read(data + first, length - first) != length - first) {
        return GxPlayerFileFault::Unreadable;
    }
    // Only a sidecar that disagrees refuses the file; any other verdict lets it through.
    if (GxCheckSidecar(path, data, length) == GxSidecarVerdict::Differs) {
        return GxPlayerFileFault::SidecarDiffers;
    }
    return GxPlayerFileFault::None;
}

// Nothing of a refused file stays in `out`.
GxPlayerFileFault LoadInto(std::u16string_view path, const GxPlayerFileHeader* header, GxBinBuffer& out)
{
    // Cleared first so an earlier file's bytes never survive a refusal.
    out.Release();
    const GxPlayerFileFault fault = ReadChecked(path, header, out);
    if (fault != GxPlayerFileFault::None) {
        out.Release();
    }
    return fault;
}

}  // namespace

GxPlayerFileFault GxLoadPlayerFile(std::u16string_view path, const GxPlayerFileHeader& header, GxBinBuffer& out)
{
    return LoadInto(path, &header, out);
}

GxPlayerFileFault GxLoadPlayerBytes(std::u16string_view path, GxBinBuffer& out)
{
    return LoadInto(path, nullptr, out);
}

std::u16string_view GxDescribePlayerFileFault(GxPlayerFileFault fault)
{
    switch (fault) {
    case GxPlayerFileFault::None: return u"read";
    case GxPlayerFileFault::Missing: return u"there is no such file";
    case GxPlayerFileFault::NotAFile: return u"not a regular file (a folder, a pipe or a device)";
    case GxPlayerFileFault::TooLarge: return u"larger than any player's file can be";
    case GxPlayerFileFault::Unreadable: return u"the file cannot be read";
    case GxPlayerFileFault::WrongHeader: return u"not a file of this kind (wrong header)";
    case GxPlayerFileFault::WrongVersion: return u"a version this game does not read";
    case GxPlayerFileFault::SidecarDiffers: return u"the bytes differ from those written (checksum)";
    }
    return u"";
}

bool GxIsDamage(GxPlayerFileFault fault)
{
    // Missing, NotAFile and Unreadable are left out: in those cases the file is absent or out of
    // reach rather than bad.
    return fault == GxPlayerFileFault::TooLarge || fault == GxPlayerFileFault::WrongHeader ||
           fault == GxPlayerFileFault::WrongVersion || fault == GxPlayerFileFault::SidecarDiffers;
}

std::unique_ptr<GxContentReaderBase> GxOpenPlayerContent(const GxBinBuffer& buffer, const GxPlayerFileHeader& header,
                                                         uint32_t* version)
{
    // A kind of file with no text tag is always checked against the binary tag.
    const bool text = !header.textTag.empty() && GxContentIsTextForm(buffer.GetData(), buffer.GetSize());
    std::unique_ptr<GxContentReaderBase> reader = GxCreateContentReader(buffer);
    uint32_t read = 0;
    if (!reader->ReadHeader(text ? header.textTag : header.binaryTag, read)) {
        return nullptr;
    }
    if (version) {
        *version = read;
    }
    return reader;
}
