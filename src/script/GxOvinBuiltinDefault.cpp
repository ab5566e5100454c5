/*
 * Dispatches the general builtins by index: a lookup chain gives the function, and Call adds two
 * rules before running it. Some builtins just succeed when called with no arguments. Index 17 has
 * no function and writes a variable dump to the save folder instead. Bind gives compiled calls the
 * same function, except where the no-argument rule has to go through Call.
 */
#include "script/GxOvinBuiltinDefault.h"

#include "data/GxFilePathGuard.h"
#include "platform/GxPlatformFile.h"
#include "script/GxOvin.h"
#include "script/GxOvinBuiltinCall.h"
#include "script/GxOvinDump.h"

namespace {

constexpr int64_t kDumpIndex = 17;

// Builtins that succeed with Null when called without any argument.
bool NeedsFirstArgument(int64_t index)
{
    // Example: index 3 called with no arguments returns true without running, while index 6 runs
    // anyway.
    return (index >= 1 && index <= 17 && index != 6) || (index >= 24 && index <= 31) ||
           (index >= 100 && index <= 108);
}

// A relative path that stays inside the folder it is joined to.
bool IsContainedRelativePath(std::u16string_view path, std::u16string& normalized)
{
    // A leading slash or backslash or any colon means the path is absolute or rooted, so it is
    // refused.
    if (path.empty() || path.front() == u'/' || path.front() == u'\\' || path.find(u':') != std::u16string::npos) {
        return false;
    }
    std::u16string slashed(path);
    for (char16_t& c : slashed) {
        if (c == u'\\') {
            c = u'/';
        }
    }
    // Example: "a\..\..\b" becomes "a/../../b"; if normalizing reduces it to "../b", the leading
    // ".." rejects it.
    return GxNormalizePath(slashed, normalized) && !normalized.empty() && !normalized.starts_with(u"..");
}

} // namespace

GxOvinBuiltinFunction GxOvinFindGeneralBuiltin(int64_t index)
{
    // The groups are tried in order and the first non-null function wins.
    if (GxOvinBuiltinFunction function = GxOvinFindValueBuiltin(index)) {
        return function;
    }
    if (GxOvinBuiltinFunction function = GxOvinFindSystemInfoBuiltin(index)) {
        return function;
    }
    return GxOvinFindFlowBuiltin(index);
}

bool GxOvinBuiltinDefault::Call(std::u16string_view name, int64_t index, GxOvinVariable& args,
                                GxOvinWorker& worker, GxOvinScriptEntity* entity, GxOvinExecStack&,
                                GxOvinVariable& result)
{
    GxOvinBuiltinCall call{name, index, args, worker, entity, result};
    const GxOvinBuiltinFunction function = GxOvinFindGeneralBuiltin(index);
    // An index with no function, other than 17, fails without reporting anything.
    if (!function && index != kDumpIndex) {
        return false;
    }
    if (NeedsFirstArgument(index) && call.Count() == 0) {
        return true;
    }
    return function ? function(call) : DumpToFile(call);
}

GxOvinBuiltinFunction GxOvinBuiltinDefault::Bind(int64_t index, uint32_t argumentCount) const
{
    // Null here makes the compiled call fall back to Call, which applies the no-argument rule.
    if (NeedsFirstArgument(index) && argumentCount == 0) {
        return nullptr;
    }
    return GxOvinFindGeneralBuiltin(index);
}

bool GxOvinBuiltinDefault::DumpToFile(GxOvinBuiltinCall& call)
{
    std::u16string relative;
    // Succeeds silently when no folder is set or the path would leave it.
    if (m_SaveFolder.empty() || !IsContainedRelativePath(call.Arg(0).GetStr(), relative)) {
        return true;
    }
    std::u16string text;
    // The engine's EXTERN table is written at depth 0, then the worker's variables at depth 1.
    call.worker.m_Ovin->DumpVariables(text, 0);
    call.worker.DumpVariables(text, 1);
    const std::string bytes = GxOvinDumpFileBytes(text);
    GxPlatformWriteFileAtomically(m_SaveFolder + relative, bytes.data(), bytes.size());
    return true;
}
