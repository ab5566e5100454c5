/*
 * Maps a path's last four characters, case-folded, to a sound kind and builds the matching loader,
 * either unopened or opened on that path; an unknown kind or a failed Open gives null.
 */
#include "sound/GxSoundLoaderFactory.h"

#include "base/GxString.h"
#include "sound/GxSoundLoaderOgg.h"
#include "sound/GxSoundLoaderWav.h"

namespace {

template <typename Loader>
std::unique_ptr<GxSoundLoaderBase> OpenAs(std::u16string_view path)
{
    auto loader = std::make_unique<Loader>();
    // Ownership leaves only on a successful Open; a loader that failed to open is destroyed here.
    return loader->Open(path) ? std::move(loader) : nullptr;
}

}  // namespace

GxSoundFileKind GxSoundFileKindOf(std::u16string_view path)
{
    if (path.size() < 4) {
        return GxSoundFileKind::None;
    }
    // "Music.WAV" folds to ".wav" and gives Wav, while "a.ogg.bak" gives ".bak" and None.
    const std::u16string extension = GxFoldAsciiLower(path.substr(path.size() - 4));
    if (extension == u".wav") {
        return GxSoundFileKind::Wav;
    }
    return extension == u".ogg" ? GxSoundFileKind::Ogg : GxSoundFileKind::None;
}

std::unique_ptr<GxSoundLoaderBase> GxCreateSoundLoader(std::u16string_view path)
{
    switch (GxSoundFileKindOf(path)) {
    case GxSoundFileKind::Wav:
        return std::make_unique<GxSoundLoaderWav>();
    case GxSoundFileKind::Ogg:
        return std::make_unique<GxSoundLoaderOgg>();
    default:
        return nullptr;
    }
}

std::unique_ptr<GxSoundLoaderBase> GxOpenSoundLoader(std::u16string_view path)
{
    switch (GxSoundFileKindOf(path)) {
    case GxSoundFileKind::Wav:
        return OpenAs<GxSoundLoaderWav>(path);
    case GxSoundFileKind::Ogg:
        return OpenAs<GxSoundLoaderOgg>(path);
    default:
        return nullptr;
    }
}
