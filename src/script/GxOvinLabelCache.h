// What a compiled jump or call remembers of the label its text named last
// time, so the next one from the same place goes there without looking the
// name up. Labels are only ever added while the engine's label epoch stays,
// and a found label stays where it is, so a remembered answer holds while
// the epoch, the calling script and the text are the same.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class GxOvinLabelDefinition;
class GxOvinScript;

struct GxOvinLabelCache {
    uint64_t epoch = 0;
    const GxOvinScript* script = nullptr;
    std::u16string name;
    const GxOvinLabelDefinition* label = nullptr;
};

// One call site's: the label of a plain jump or call in the first entry,
// and for a conditional one the label of each branch.
using GxOvinCallSiteLabels = std::array<GxOvinLabelCache, 2>;
