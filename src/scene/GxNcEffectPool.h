// The projects of the effect table, kept loaded for the whole run under the
// effects' names.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/GxObjectNotCopyable.h"

class GxNcProjectEx;
class GxNcProjectFactory;
struct DBEffectRow;
struct GxNcMotion;

class GxNcEffectPool : GxObjectNotCopyable {
public:
    // The pool holds its projects from `projects`, which must outlive it.
    explicit GxNcEffectPool(GxNcProjectFactory& projects) : m_Projects(projects) {}
    ~GxNcEffectPool() { Clear(); }

    // True when every used row loaded its motion under a new name.
    bool LoadAllEffect(std::u16string_view projectFolder, std::u16string_view imageSetFolder);
    void Clear();
    size_t GetCount() const { return m_Effects.size(); }

private:
    struct Effect {
        GxNcProjectEx* project = nullptr;
        const GxNcMotion* motion = nullptr;
    };

    // False when the row produced a message.
    bool LoadEffect(const DBEffectRow& row, std::u16string_view projectFolder, std::u16string_view imageSetFolder);

    GxNcProjectFactory& m_Projects;
    std::map<std::u16string, Effect> m_Effects;
};
