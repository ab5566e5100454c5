// Image sets that screens preload by name and widgets fetch by the same name.
// Names are kept exactly as given; the factory underneath ignores case.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "base/GxObjectNotCopyable.h"

class GxNcCrammedImageSet;
class GxNcCrammedImageSetFactory;

class GxNcImageSetPool : GxObjectNotCopyable {
public:
    // The pool holds one reference per name on sets of `imageSets`, which
    // must outlive it.
    explicit GxNcImageSetPool(GxNcCrammedImageSetFactory& imageSets) : m_ImageSets(imageSets) {}
    ~GxNcImageSetPool() { Clear(); }

    bool Add(std::u16string_view name);
    bool Release(std::u16string_view name);
    GxNcCrammedImageSet* Get(std::u16string_view name) const;
    void Clear();

private:
    GxNcCrammedImageSetFactory& m_ImageSets;
    std::map<std::u16string, GxNcCrammedImageSet*, std::less<>> m_Sets;
};
