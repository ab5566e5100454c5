/*
 * Accessors for one builtin call, so a missing argument reads as Null instead of failing.
 */
#include "script/GxOvinBuiltinCall.h"

GxOvinVariable& GxOvinBuiltinCall::MissingArg(uint32_t i)
{
    static thread_local GxOvinVariable none;
    // Example: with two arguments, i = 5 returns a shared Null that is reset on each use.
    GxOvinVariable* element = args.GetElement(static_cast<int32_t>(i));
    if (!element) {
        none = GxOvinVariable();
        return none;
    }
    return *element;
}

bool GxOvinBuiltinCall::IsGiven(uint32_t i)
{
    if (!Has(i)) {
        return false;
    }
    const GxOvinVariable& value = Arg(i);
    return !value.IsNull() && value.GetStrLength() != 0;
}
