// What the system builtins read from the running program.
#pragma once

#include <cstdint>
#include <string>

class GxTaskManage;

struct GxOvinSystemContext {
    bool debugMode = false;
    std::u16string saveFolder;
    GxTaskManage* taskManage = nullptr;
    uint64_t randomSeed = 0;
};
