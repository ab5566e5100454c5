// Checks a content file's shape before a loader acts on it: every value
// complete, every list, tree and stratum closed by its own end, nothing cut
// off. Loaders that change live state as they read (a saved game) run this
// first, so a damaged file is refused before anything is touched.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class GxContentReaderBase;

struct GxContentOutline {
    // The element counts of the lists at the outermost level, in file order.
    std::vector<uint32_t> topLevelListCounts;
    // Whether the last value of the file closes an outermost list.
    bool endsWithList = false;
};

// Walks from the reader's position to the end of its data. False, with the
// fault in `reason`, when a value is cut off or the nesting does not close.
bool GxCheckContentShape(GxContentReaderBase& reader, GxContentOutline& outline, std::u16string& reason);

// Skips what is left of a stratum the reader is inside, nested groups
// included, and its end. False when the data ends first.
bool GxSkipRestOfStratum(GxContentReaderBase& reader);
// The same for a list the reader is inside (its items have no marks of
// their own, so only the whole rest of a list can be passed over).
bool GxSkipRestOfList(GxContentReaderBase& reader);
