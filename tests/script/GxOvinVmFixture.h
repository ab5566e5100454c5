// A script engine built from token lines written by hand: an engine that
// records its reports, the main worker and the game's dispatcher.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "script/GxOvin.h"
#include "script/GxOvinBuiltinEx.h"
#include "script/GxOvinWorker.h"

// Keeps every report as "kind|script|line|message" (line 1-based).
class GxRecordingOvin : public GxOvin {
public:
    void PrintText(const std::u16string& text) override;
    void Warning(std::u16string_view scriptName, int32_t line, const std::u16string& message) override;
    void Error(std::u16string_view scriptName, int32_t line, const std::u16string& message) override;
    std::u16string Joined() const;

    std::vector<std::u16string> m_Reports;
};

GxOvinToken Tok(uint16_t type, int64_t value = 0, std::u16string_view text = {});
GxOvinToken Var(std::u16string_view name);
GxOvinToken Int(int64_t value);
GxOvinToken Builtin(std::u16string_view name, int64_t index);

// Adds a script to `ovin` and, for each label token on a line, its label.
void GxAddTokenScript(GxOvin& ovin, std::u16string name, std::vector<std::vector<GxOvinToken>> lines);

class GxOvinVmTest : public ::testing::Test {
protected:
    GxOvinVmTest();

    // Adds a script and, for each label token on a line, its label.
    void AddScript(std::u16string name, std::vector<std::vector<GxOvinToken>> lines);
    // Creates the variables and starts the worker at `label`.
    bool StartAt(std::u16string_view label);
    // Runs until the worker stops; the number of steps taken.
    int RunAll(int budget = 1000);

    GxRecordingOvin m_Ovin;
    GxOvinWorker m_Worker{&m_Ovin, u"MAIN_WORKER"};
    GxOvinBuiltinEx m_Builtins{GxOvinSystemContext{true, u"", nullptr, 1}};
};
