#include "data/GxFileSidecar.h"

#include <mutex>
#include <optional>
#include <sstream>

#include "base/GxSha256.h"
#include "platform/GxPlatformFile.h"

namespace {

constexpr std::string_view kFirstLine = "GXSUM 1\n";
// A sidecar holds a first line and at most two sums of about 80 bytes.
constexpr size_t kSidecarLimit = 1024;

std::u16string SidecarPath(std::u16string_view path)
{
    return std::u16string(path) + std::u16string(kGxSidecarSuffix);
}

bool WriteSidecar(std::u16string_view path, const std::string& lines)
{
    const std::string text = std::string(kFirstLine) + lines;
    return GxPlatformWriteFileAtomically(SidecarPath(path), text.data(), text.size());
}

// The sidecar's text, cut one byte past the limit; none when there is no
// sidecar. Anything but a regular file in its place reads as empty.
std::optional<std::string> ReadSidecar(std::u16string_view path)
{
    GxNativeFile file;
    const GxOpenRegular opened = file.OpenRegularRead(SidecarPath(path));
    if (opened == GxOpenRegular::Missing) {
        return std::nullopt;
    }
    std::string text(kSidecarLimit + 1, '\0');
    text.resize(opened == GxOpenRegular::Opened ? file.Read(text.data(), text.size()) : 0);
    return text;
}

// Puts back the sidecar `path` had before a write that failed.
void RestoreSidecar(std::u16string_view path, const std::optional<std::string>& before)
{
    if (!before) {
        GxPlatformDeleteFile(SidecarPath(path));
    } else {
        GxPlatformWriteFileAtomically(SidecarPath(path), before->data(), before->size());
    }
}

}  // namespace

std::string GxSidecarLine(const uint8_t* bytes, size_t size)
{
    return std::to_string(size) + " " + GxSha256Hex(GxSha256(bytes, size)) + "\n";
}

GxSidecarVerdict GxCheckSidecar(std::u16string_view path, const uint8_t* bytes, size_t size)
{
    const std::optional<std::string> text = ReadSidecar(path);
    if (!text) {
        return GxSidecarVerdict::NoSidecar;
    }
    if (text->size() > kSidecarLimit || !text->starts_with(kFirstLine)) {
        return GxSidecarVerdict::Differs;
    }
    const std::string wanted = GxSidecarLine(bytes, size);
    std::istringstream lines(text->substr(kFirstLine.size()));
    for (std::string line; std::getline(lines, line);) {
        if (line + "\n" == wanted) {
            return GxSidecarVerdict::Matches;
        }
    }
    return GxSidecarVerdict::Differs;
}

bool GxWriteFileWithSidecar(std::u16string_view path, const uint8_t* bytes, size_t size,
                            const std::string& previousSum)
{
    // Two writers of one file in this process would interleave their
    // sidecars; the game writes from one thread, tools may not.
    static std::mutex writing;
    const std::lock_guard lock(writing);
    const std::string sum = GxSidecarLine(bytes, size);
    const std::optional<std::string> before = ReadSidecar(path);
    if (!WriteSidecar(path, sum + previousSum)) {
        return false;
    }
    if (!GxPlatformWriteFileAtomically(path, bytes, size)) {
        // The old file stays: so does what its sidecar said of it.
        RestoreSidecar(path, before);
        return false;
    }
    // The new file is in place: a failure now only leaves the old sum
    // listed too, which no longer matches anything on disk.
    WriteSidecar(path, sum);
    return true;
}
