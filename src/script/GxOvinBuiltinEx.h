// The game's builtin dispatcher: the general builtins by index, everything
// else by index range and exact name. Builtins that need parts of the game
// a host does not have (game data, dialogs, the adventure screen) report
// that they are not available instead of pretending to work.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "script/GxOvinBuiltinDefault.h"

class GxTaskManage;

// What the system builtins read from the running program.
struct GxOvinSystemContext {
    bool debugMode = false;
    std::u16string saveFolder;
    GxTaskManage* taskManage = nullptr;
    uint64_t randomSeed = 0;
};

class GxOvinBuiltinEx : public GxOvinBuiltinDefault {
public:
    explicit GxOvinBuiltinEx(GxOvinSystemContext context);

    bool Call(std::u16string_view name, int64_t index, GxOvinVariable& args, GxOvinWorker& worker,
              GxOvinScriptEntity* entity, GxOvinExecStack& execStack, GxOvinVariable& result) override;

    const GxOvinSystemContext& GetContext() const { return m_Context; }
    // The engine's random generator; "rand" draws from it.
    std::mt19937_64& GetRandom() { return m_Random; }

private:
    bool CallSystem(GxOvinBuiltinCall& call);

    GxOvinSystemContext m_Context;
    std::mt19937_64 m_Random;
};

// A seed from the wall clock, as the engine seeds its generator at start-up.
uint64_t GxOvinClockSeed();
