// The interface through which compiled calls reach builtin functions.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class GxOvinExecStackElement;
class GxOvinScriptEntity;
class GxOvinVariable;
class GxOvinWorker;

using GxOvinExecStack = std::vector<std::unique_ptr<GxOvinExecStackElement>>;

class GxOvinBuiltinBase {
public:
    virtual ~GxOvinBuiltinBase() = default;
    // `args` holds an Array of the arguments in source order; `result` is
    // Null on entry. False after the builtin has reported why it failed.
    virtual bool Call(std::u16string_view name, int64_t index, GxOvinVariable& args, GxOvinWorker& worker,
                      GxOvinScriptEntity* entity, GxOvinExecStack& execStack, GxOvinVariable& result) = 0;
};
