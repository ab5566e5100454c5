// One compiled script: its name, its local labels, its STATIC variable
// declarations and its lines (entry i is source line i + 1; empty lines
// are kept so that line numbers stay exact).
#pragma once

#include <string>
#include <vector>

#include "script/GxOvinDefinitions.h"
#include "script/GxOvinExpressionCache.h"
#include "script/GxOvinVariableSet.h"

class GxOvin;

class GxOvinScript {
public:
    explicit GxOvinScript(GxOvin* ovin = nullptr) : m_Ovin(ovin) {}

    void Clear();
    bool SaveContent(GxContentWriterBase& writer) const;
    // Local labels of the same name: the first one wins.
    bool LoadContent(GxContentReaderBase& reader);
    const GxOvinLabelDefinition* FindLabel(std::u16string_view name) const;

    GxOvin* m_Ovin;
    std::u16string m_ScriptName;
    GxOvinLabelMap m_pLabelDefine;
    std::vector<GxOvinVariableDefinition> m_VariableDefine;
    std::vector<GxOvinScriptStep> m_Lines;
    // Filled as expressions run; cleared with the lines.
    mutable GxOvinExpressionCache m_Expressions;
};

// Shared by the engine's global labels and a script's local ones.
bool GxOvinSaveLabels(GxContentWriterBase& writer,
                      const GxOvinLabelMap& labels);
bool GxOvinLoadLabels(GxContentReaderBase& reader, GxOvinLabelMap& labels);
bool GxOvinSaveVariableDefinitions(GxContentWriterBase& writer,
                                   const std::vector<GxOvinVariableDefinition>& definitions);
bool GxOvinLoadVariableDefinitions(GxContentReaderBase& reader, std::vector<GxOvinVariableDefinition>& definitions);
