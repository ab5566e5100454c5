// The interface through which compiled calls reach builtin functions.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class GxOvinExecStackElement;
class GxOvinScriptEntity;
class GxOvinVariable;
class GxOvinWorker;
struct GxOvinBuiltinCall;

// A builtin implementation.
using GxOvinBuiltinFunction = bool (*)(GxOvinBuiltinCall& call);

using GxOvinExecStack = std::vector<std::unique_ptr<GxOvinExecStackElement>>;

class GxOvinBuiltinBase {
public:
    GxOvinBuiltinBase() : m_Identity(NextIdentity()) {}
    virtual ~GxOvinBuiltinBase() = default;
    // Tells this dispatcher apart from every other one, also from a later
    // one made at the same address, so a binding is never used for another.
    uint64_t GetIdentity() const { return m_Identity; }
    // `args` holds an Array of the arguments in source order; `result` is
    // Null on entry. False after the builtin has reported why it failed.
    virtual bool Call(std::u16string_view name, int64_t index, GxOvinVariable& args, GxOvinWorker& worker,
                      GxOvinScriptEntity* entity, GxOvinExecStack& execStack, GxOvinVariable& result) = 0;
    // The function Call would run for the builtin `index` with
    // `argumentCount` arguments, when calling it directly does exactly what
    // Call does; null otherwise. A compiled call binds to it once.
    virtual GxOvinBuiltinFunction Bind(int64_t /*index*/, uint32_t /*argumentCount*/) const { return nullptr; }

private:
    static uint64_t NextIdentity()
    {
        static std::atomic<uint64_t> next{0};
        return ++next;
    }

    uint64_t m_Identity;
};
