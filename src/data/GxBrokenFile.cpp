#include "data/GxBrokenFile.h"

#include "base/GxFormat.h"
#include "data/GxFileSidecar.h"
#include "platform/GxPlatformFile.h"

namespace {

// Enough for every broken copy a person could make within one second.
constexpr int kMaxSameSecondCopies = 100;

}  // namespace

std::u16string GxKeepBrokenFileAside(std::u16string_view path, const std::tm& localTime)
{
    if (!GxPlatformIsFile(path)) {
        return {};
    }
    const std::u16string base =
        std::u16string(path) + GxFormatText(u".broken-%04d%02d%02d-%02d%02d%02d", localTime.tm_year + 1900,
                                            localTime.tm_mon + 1, localTime.tm_mday, localTime.tm_hour,
                                            localTime.tm_min, localTime.tm_sec);
    for (int copy = 1; copy <= kMaxSameSecondCopies; ++copy) {
        const std::u16string target = copy == 1 ? base : base + GxFormatText(u"-%d", copy);
        if (GxPlatformRenameFile(path, target)) {
            // Its sidecar goes along: it tells what the bytes should have been.
            const std::u16string sidecar = std::u16string(path) + std::u16string(kGxSidecarSuffix);
            if (GxPlatformResolveExisting(sidecar)) {
                GxPlatformRenameFile(sidecar, target + std::u16string(kGxSidecarSuffix));
            }
            return target;
        }
        // Only a taken name is worth another try.
        if (!GxPlatformResolveExisting(target)) {
            return {};
        }
    }
    return {};
}
