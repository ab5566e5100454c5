// The player's three bodies of state: settings, what was seen across games,
// and the current game. The core owns one for the run (tests and tools own
// their own); screens and builtins reach the current one.
#pragma once

#include <string>

#include "base/GxCurrentInstance.h"
#include "data/GxUserConfig.h"
#include "data/GxUserData.h"
#include "data/GxUserDataPerman.h"

struct GxUserState {
    explicit GxUserState(int choiceCount) : data(choiceCount) {}

    GxUserConfig config;
    GxUserDataPerman perman;
    GxUserData data;
    // Where their files live, with a trailing "/"; empty when the game
    // keeps no files (tests, tools).
    std::u16string saveFolder;
    GxCurrentInstance<GxUserState> current{this};
};

// Null while nobody owns one.
inline GxUserState* GxGetUserState()
{
    return GxCurrentInstance<GxUserState>::Get();
}
