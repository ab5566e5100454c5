// The projects of the effect table, kept loaded for the whole run under the
// effects' names.
#pragma once

#include <string_view>

class GxNcProjectEx;
struct GxNcMotion;

class GxNcEffectPool {
public:
    // True when every used row loaded its motion under a new name.
    static bool LoadAllEffect(std::u16string_view projectFolder, std::u16string_view imageSetFolder);
    static void Clear();
    static size_t GetCount();
};
