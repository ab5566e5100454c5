// The one owner of image sets: each set is loaded once per lower-cased name,
// counted per request and deleted when its last user releases it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/GxObjectNotCopyable.h"
#include "scene/GxNcCrammedImageSet.h"
#include "scene/GxNcSharedObjects.h"

class GxNcCrammedImageSetFactory : GxObjectNotCopyable {
public:
    GxNcCrammedImageSetFactory() = default;
    virtual ~GxNcCrammedImageSetFactory();

    // A shared set with one more reference, or null when it cannot be read.
    virtual GxNcCrammedImageSet* GetCrammedImageSet(std::u16string_view name, bool loadTexturesNow);
    // No loading and no reference.
    virtual GxNcCrammedImageSet* Find(std::u16string_view name);
    virtual void ReleaseObject(GxNcCrammedImageSet* set);
    virtual void ReleaseByName(std::u16string_view name);
    virtual void ReleaseAllObjects();
    virtual void ReportUnreleased();

    bool IsPending(const GxNcCrammedImageSet* set) const;

private:
    std::unique_ptr<GxNcCrammedImageSet> Load(std::u16string_view path, std::u16string_view key);
    void ForgetPending(const GxNcCrammedImageSet* set);

    GxNcSharedObjects<GxNcCrammedImageSet> m_Sets;
    std::vector<GxNcCrammedImageSet*> m_Pending;
};
