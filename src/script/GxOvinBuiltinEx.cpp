/*
 * Layers the game's dispatcher over the general builtins. Print and debug-log builtins do nothing
 * outside debug mode. Indices within the general range go to the base class. Any other index must
 * match its name's range, and then runs the name's handler or reports that it is not available.
 */
#include "script/GxOvinBuiltinEx.h"

#include <chrono>

#include "script/GxOvinBuiltinMessage.h"
#include "script/GxOvinBuiltinRanges.h"
#include "script/GxOvinBuiltinSystem.h"

namespace {

constexpr int64_t kPrintIndex = 6;
constexpr int64_t kDebugLogIndex = 7;

} // namespace

uint64_t GxOvinClockSeed()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Milliseconds plus whole seconds since the epoch. Example: 1,500 ms gives 1500 + 1 = 1501.
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) +
           static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

GxOvinBuiltinEx::GxOvinBuiltinEx(GxOvinSystemContext context)
    : m_Context(std::move(context)), m_Random(m_Context.randomSeed)
{
    SetSaveFolder(m_Context.saveFolder);
    GxOvinRegisterSystemBuiltins(m_Handlers, m_Context, m_Random);
    GxOvinRegisterMessageBuiltins(m_Handlers, m_Context);
}

GxOvinBuiltinFunction GxOvinBuiltinEx::Bind(int64_t index, uint32_t argumentCount) const
{
    if ((index == kPrintIndex || index == kDebugLogIndex) && !m_Context.debugMode) {
        // Null keeps compiled calls on Call, whose debug-mode check then skips them.
        return nullptr;
    }
    return index >= 1 && index <= kGxOvinGeneralBuiltinLast ? GxOvinBuiltinDefault::Bind(index, argumentCount)
                                                            : nullptr;
}

bool GxOvinBuiltinEx::Call(std::u16string_view name, int64_t index, GxOvinVariable& args, GxOvinWorker& worker,
                           GxOvinScriptEntity* entity, GxOvinExecStack& execStack, GxOvinVariable& result)
{
    if ((index == kPrintIndex || index == kDebugLogIndex) && !m_Context.debugMode) {
        return true;
    }
    if (index >= 1 && index <= kGxOvinGeneralBuiltinLast) {
        return GxOvinBuiltinDefault::Call(name, index, args, worker, entity, execStack, result);
    }
    // A name outside its index's range fails without reporting.
    if (!GxOvinIsBuiltinNameInRange(index, name)) {
        return false;
    }
    GxOvinBuiltinCall call{name, index, args, worker, entity, result};
    const GxOvinBuiltinHandler* handler = m_Handlers.Find(name);
    return handler ? (*handler)(call) : call.NotAvailable();
}
