/*
 * Walks content through the reader's PeekValueType, SkipValue and IsEnd. GxCheckContentShape keeps
 * a stack of the closing codes it expects, reads outermost list headers for their counts and skips
 * every other value. The skip helpers only count nesting depth to find the end of their own group.
 */
#include "data/GxContentCheck.h"

#include "data/GxContentReaderBase.h"
#include "data/GxContentValueType.h"

namespace {

int ClosingCode(int code)
{
    switch (code) {
    case VALTYPE_ListBegin: return VALTYPE_ListEnd;
    case VALTYPE_TreeBegin: return VALTYPE_TreeEnd;
    case VALTYPE_TreeStratumBegin: return VALTYPE_TreeStratumEnd;
    // Answers 0 for any code that opens nothing, so the result also serves as a test.
    default: return 0;
    }
}

bool IsClosingCode(int code)
{
    return code == VALTYPE_ListEnd || code == VALTYPE_TreeEnd || code == VALTYPE_TreeStratumEnd;
}

// Skips to `endCode` at the reader's own level, and past it.
bool SkipRestOfGroup(GxContentReaderBase& reader, int endCode)
{
    int depth = 0;
    while (!reader.IsEnd()) {
        const int code = reader.PeekValueType();
        if (!reader.SkipValue()) {
            return false;
        }
        // The test comes before the depth update. Inside a stratum, "ListBegin … ListEnd
        // TreeStratumEnd" goes to depth 1, back to 0, then returns true.
        if (depth == 0 && code == endCode) {
            return true;
        }
        if (ClosingCode(code)) {
            ++depth;
        } else if (IsClosingCode(code) && depth-- == 0) {
            return false;
        }
    }
    return false;
}

} // namespace

bool GxCheckContentShape(GxContentReaderBase& reader, GxContentOutline& outline, std::u16string& reason)
{
    outline = {};
    reader.SetNameCheck(false);
    std::vector<int> open;
    // Only errors raised during this walk count against the file, not those the reader had before.
    const uint32_t errorsBefore = reader.GetErrorCount();
    while (!reader.IsEnd()) {
        const int code = reader.PeekValueType();
        if (IsClosingCode(code) && (open.empty() || open.back() != code)) {
            reason = u"a list or tree closes that was never opened";
            return false;
        }
        // Only outermost lists are read, to record their counts; nested lists are skipped like any
        // other value, and their markers are still tracked on the stack.
        if (code == VALTYPE_ListBegin && open.empty()) {
            uint32_t count = 0;
            if (!reader.ListBegin("", count)) {
                reason = u"a list header is cut off";
                return false;
            }
            outline.topLevelListCounts.push_back(count);
        } else if (!reader.SkipValue()) {
            reason = u"a value is cut off or of an unknown kind";
            return false;
        }
        if (const int closing = ClosingCode(code)) {
            open.push_back(closing);
        } else if (IsClosingCode(code)) {
            open.pop_back();
        }
        // Recomputed after every value, so it describes only the file's last value.
        outline.endsWithList = open.empty() && code == VALTYPE_ListEnd;
    }
    if (!open.empty()) {
        reason = u"the file ends inside a list or tree";
        return false;
    }
    if (reader.GetErrorCount() != errorsBefore) {
        reason = u"the reader reported errors";
        return false;
    }
    return true;
}

bool GxSkipRestOfStratum(GxContentReaderBase& reader)
{
    return SkipRestOfGroup(reader, VALTYPE_TreeStratumEnd);
}

bool GxSkipRestOfList(GxContentReaderBase& reader)
{
    return SkipRestOfGroup(reader, VALTYPE_ListEnd);
}
