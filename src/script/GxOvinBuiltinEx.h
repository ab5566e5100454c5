// The game's builtin dispatcher: the general builtins by index, everything
// else by index range and then by name in the handler table. Builtins whose
// name has no handler on this host (game data, dialogs, the adventure screen
// without its screens) report that they are not available instead of
// pretending to work.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "script/GxOvinBuiltinDefault.h"
#include "script/GxOvinBuiltinTable.h"
#include "script/GxOvinSystemContext.h"

class GxOvinBuiltinEx : public GxOvinBuiltinDefault {
public:
    // Registers the script folder's own system and message builtins.
    explicit GxOvinBuiltinEx(GxOvinSystemContext context);
    // The handlers refer to this object's context and generator.
    GxOvinBuiltinEx(const GxOvinBuiltinEx&) = delete;
    GxOvinBuiltinEx& operator=(const GxOvinBuiltinEx&) = delete;

    bool Call(std::u16string_view name, int64_t index, GxOvinVariable& args, GxOvinWorker& worker,
              GxOvinScriptEntity* entity, GxOvinExecStack& execStack, GxOvinVariable& result) override;
    GxOvinBuiltinFunction Bind(int64_t index, uint32_t argumentCount) const override;

    const GxOvinSystemContext& GetContext() const { return m_Context; }
    // The engine's random generator; "rand" draws from it.
    std::mt19937_64& GetRandom() { return m_Random; }
    // Where folders above the script folder register their builtins.
    GxOvinBuiltinTable& GetHandlers() { return m_Handlers; }

private:
    GxOvinSystemContext m_Context;
    std::mt19937_64 m_Random;
    GxOvinBuiltinTable m_Handlers;
};

// A seed from the wall clock, as the engine seeds its generator at start-up.
uint64_t GxOvinClockSeed();
