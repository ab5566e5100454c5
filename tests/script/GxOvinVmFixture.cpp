/*
 * A test engine records its print text, warnings and errors as report lines, and small builders
 * make tokens by hand. Fixture helpers turn token lines into a registered script, start the main
 * worker at a label and run it under a step budget. Labels starting with '@' go into the script's
 * own table, and the others go to the engine. StartAt initialises the engine's and worker's
 * variables before Start, so a label must already be added.
 */
#include "GxOvinVmFixture.h"

#include "base/GxFormat.h"
#include "support/GxContentSamples.h"

void GxRecordingOvin::PrintText(const std::u16string& text)
{
    m_Reports.push_back(u"print|" + text);
}

void GxRecordingOvin::Warning(std::u16string_view scriptName, int32_t line, const std::u16string& message)
{
    GxOvin::Warning(scriptName, line, message);
    m_Reports.push_back(GxFormatText(u"warn|%s|%d|%s", scriptName, line + 1, message));
}

void GxRecordingOvin::Error(std::u16string_view scriptName, int32_t line, const std::u16string& message)
{
    GxOvin::Error(scriptName, line, message);
    m_Reports.push_back(GxFormatText(u"err|%s|%d|%s", scriptName, line + 1, message));
}

std::u16string GxRecordingOvin::Joined() const
{
    // Each report ends with a newline, so tests can compare the whole sequence as one string, and
    // no reports give an empty string.
    std::u16string joined;
    for (const std::u16string& report : m_Reports) {
        joined += report + u"\n";
    }
    return joined;
}

GxOvinToken Tok(uint16_t type, int64_t value, std::u16string_view text)
{
    return GxSampleToken(type, value, text);
}

GxOvinToken Var(std::u16string_view name)
{
    return Tok(TOKEN_VARIABLE, 0, name);
}

GxOvinToken Int(int64_t value)
{
    return Tok(TOKEN_INT, value);
}

GxOvinToken Builtin(std::u16string_view name, int64_t index)
{
    return Tok(TOKEN_BUILTIN, index, name);
}

GxOvinVmTest::GxOvinVmTest() = default;

void GxAddTokenScript(GxOvin& ovin, std::u16string name, std::vector<std::vector<GxOvinToken>> lines)
{
    auto script = std::make_unique<GxOvinScript>(&ovin);
    script->m_ScriptName = name;
    for (size_t i = 0; i < lines.size(); ++i) {
        for (size_t j = 0; j < lines[i].size(); ++j) {
            const GxOvinToken& token = lines[i][j];
            // Only label tokens matter here. A label's position is its line index i and token
            // index j, both 0-based.
            if (token.GetType() != TOKEN_LABEL) {
                continue;
            }
            GxOvinLabelDefinition label;
            label.m_Name = token.GetStr();
            label.m_Pos.m_Line = static_cast<int32_t>(i);
            label.m_Pos.m_Pos = static_cast<int32_t>(j);
            label.m_Pos.m_ScriptName = name;
            if (label.m_Name.starts_with(u'@')) {
                script->m_pLabelDefine.emplace(label.m_Name, label);
            } else {
                ovin.AddLabel(label);
            }
        }
        // The line is moved only after its labels are read, because the label loop reads tokens
        // through a reference into it.
        script->m_Lines.emplace_back().m_Tokens = std::move(lines[i]);
    }
    ovin.AddScript(std::move(script));
}

void GxOvinVmTest::AddScript(std::u16string name, std::vector<std::vector<GxOvinToken>> lines)
{
    GxAddTokenScript(m_Ovin, std::move(name), std::move(lines));
}

bool GxOvinVmTest::StartAt(std::u16string_view label)
{
    m_Ovin.InitExternVariables();
    m_Worker.InitVariables();
    return m_Worker.Start(label, nullptr);
}

int GxOvinVmTest::RunAll(int budget)
{
    int steps = 0;
    // Counts only the Run calls that returned true. An endless script stops after budget steps,
    // and the result then equals budget.
    while (steps < budget && m_Worker.Run(&m_Builtins)) {
        ++steps;
    }
    return steps;
}
