// Image sets that screens preload by name and widgets fetch by the same name.
// Names are kept exactly as given; the factory underneath ignores case.
#pragma once

#include <string_view>

class GxNcCrammedImageSet;

class GxNcImageSetPool {
public:
    static bool Add(std::u16string_view name);
    static bool Release(std::u16string_view name);
    static GxNcCrammedImageSet* Get(std::u16string_view name);
    static void Clear();
};
