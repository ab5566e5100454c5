// Picks the loader for a sound file by its extension (case-insensitive).
#pragma once

#include <memory>
#include <string_view>

class GxSoundLoaderBase;

enum class GxSoundFileKind { None, Wav, Ogg };

GxSoundFileKind GxSoundFileKindOf(std::u16string_view path);
// ".wav" gives the PCM WAV loader, ".ogg" the Ogg loader; the loader is not
// opened. Null for any other extension.
std::unique_ptr<GxSoundLoaderBase> GxCreateSoundLoader(std::u16string_view path);
// Creates the loader and opens the file; null when either fails.
std::unique_ptr<GxSoundLoaderBase> GxOpenSoundLoader(std::u16string_view path);
