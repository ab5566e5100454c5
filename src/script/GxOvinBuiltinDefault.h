// The general builtins, chosen by index alone: conversions, texts, logs,
// files, time, jumps and calls, and arithmetic.
#pragma once

#include <string>

#include "script/GxOvinBuiltinCall.h"

class GxOvinBuiltinDefault : public GxOvinBuiltinBase {
public:
    bool Call(std::u16string_view name, int64_t index, GxOvinVariable& args, GxOvinWorker& worker,
              GxOvinScriptEntity* entity, GxOvinExecStack& execStack, GxOvinVariable& result) override;
    GxOvinBuiltinFunction Bind(int64_t index, uint32_t argumentCount) const override;

    // Where builtin 17 may write its dumps; nothing is written without one.
    void SetSaveFolder(std::u16string folder) { m_SaveFolder = std::move(folder); }
    const std::u16string& GetSaveFolder() const { return m_SaveFolder; }

private:
    bool DumpToFile(GxOvinBuiltinCall& call);

    std::u16string m_SaveFolder;
};

// The general builtin of an index (1 to 299, 17 aside); null when there is none.
GxOvinBuiltinFunction GxOvinFindGeneralBuiltin(int64_t index);
// Groups of the general builtins, each in its own file.
GxOvinBuiltinFunction GxOvinFindValueBuiltin(int64_t index);       // 1-5, 11-15, 100-108
GxOvinBuiltinFunction GxOvinFindSystemInfoBuiltin(int64_t index);  // 6-10, 16, 20-32
GxOvinBuiltinFunction GxOvinFindFlowBuiltin(int64_t index);        // 64-71
