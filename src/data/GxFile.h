// The file layer's free functions: pack registration, existence and size
// tests, whole-file loads and the cache settings. Loose files under the game
// folder win over pack entries; packs are searched in registration order.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/GxBinBuffer.h"
#include "data/GxPackFileHeaderCache.h"

class GxMutex;

enum GxFileLocation { kGxFileNotFound = 0, kGxFileLoose = 1, kGxFilePacked = 2 };

bool GxFileAddPackFile(std::u16string_view path);
void GxFileRemoveAllPackFiles();
void GxFileSetCacheCapacity(uint32_t bytes);
void GxFileSetCacheFileSizeLimit(uint32_t bytes);
void GxFileSetCacheEnabled(bool enabled);
void GxFileClearCache();
int GxFileExists(std::u16string_view path);
uint32_t GxFileGetSize(std::u16string_view path);
const GxPackEntry* GxPackFileFind(std::u16string_view path, const GxPackFileHeaderCache** pack,
                                  const GxPackEntry** entry);
bool GxFileLoad(GxBinBuffer& buffer, std::u16string_view path, bool useCache, bool quiet);
// Two zero bytes follow the data, so UTF-16 text in it is NUL-terminated.
bool GxFileLoadText(GxBinBuffer& buffer, std::u16string_view path, bool quiet);

GxMutex& GxFileLock();
