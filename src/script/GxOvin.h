// The script engine's compiled image and its EXTERN variables: global
// labels, variable and builtin declarations, and the scripts by name. The
// virtual machine builds on this class; it holds everything that the
// image loader and the variable records need.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "script/GxOvinScript.h"
#include "script/GxOvinVariableTable.h"

class GxOvinScriptEntity;

class GxOvin {
public:
    GxOvin() = default;
    GxOvin(const GxOvin&) = delete;
    GxOvin& operator=(const GxOvin&) = delete;
    virtual ~GxOvin() = default;

    // Deletes labels, declarations, scripts and the named values.
    void ClearDefinitions();
    // Each fails when the name exists already.
    bool AddLabel(const GxOvinLabelDefinition& label);
    bool AddVariableDefinition(const GxOvinVariableDefinition& definition);
    bool AddBuiltinDefinition(const GxOvinBuiltinDefinition& definition);
    bool AddNamedValue(std::u16string_view name, const GxOvinVariable& value);
    // Takes ownership; fails (and drops the script) when the name exists.
    bool AddScript(std::unique_ptr<GxOvinScript> script);

    const GxOvinVariable* FindNamedValue(std::u16string_view name) const;
    const GxOvinLabelDefinition* FindLabel(std::u16string_view name) const;
    const GxOvinVariableDefinition* FindVariableDefinition(std::u16string_view name) const;
    const GxOvinBuiltinDefinition* FindBuiltinDefinition(std::u16string_view name) const;
    const GxOvinScript* FindScript(std::u16string_view name) const;
    // A name beginning with "@" is a local label of `script` (none without
    // a script); any other name is a global label.
    const GxOvinLabelDefinition* FindLabelInScript(std::u16string_view name, const GxOvinScript* script) const;
    const GxOvinLabelDefinition* FindLabelAt(std::u16string_view name, const GxOvinScriptEntity* entity) const;
    bool HasLabel(std::u16string_view name, std::u16string_view scriptName) const;

    const GxOvinLabelMap& GetLabels() const { return m_pLabelDefine; }
    const std::vector<GxOvinVariableDefinition>& GetVariableDefinitions() const { return m_VariableDefine; }
    const std::vector<GxOvinBuiltinDefinition>& GetBuiltinDefinitions() const { return m_BuiltinDefine; }
    const std::map<std::u16string, std::unique_ptr<GxOvinScript>, std::less<>>& GetScripts() const
    {
        return m_pScriptDefine;
    }

    // The image layout: four lists (global labels, variable declarations,
    // builtins, scripts), no header. Loading stops at the first error and
    // keeps what was loaded before it.
    bool SaveImage(GxContentWriterBase& writer) const;
    bool LoadImage(GxContentReaderBase& reader);

    GxOvinVariableTable& GetExternVariables() { return m_ExternVariables; }
    // Clears the EXTERN table and creates every EXTERN variable declared.
    void InitExternVariables();
    // Adds the declared EXTERN variables that are missing.
    void ReAddExternVariables();
    // A new game: INGAME and NOSAVE EXTERN variables get their initial values.
    void ResetExternForNewGame();
    bool SaveVariables(GxContentWriterBase& writer, int32_t filter) const;
    bool LoadVariables(GxContentReaderBase& reader, int32_t filter);
    // Resets the filtered variables, merges the saved ones, re-adds missing ones.
    bool ReplaceVariables(GxContentReaderBase& reader, int32_t filter);

private:
    void ResolveLabelScripts();

    GxOvinLabelMap m_pLabelDefine;
    std::vector<GxOvinVariableDefinition> m_VariableDefine;
    std::vector<GxOvinBuiltinDefinition> m_BuiltinDefine;
    std::map<std::u16string, std::unique_ptr<GxOvinScript>, std::less<>> m_pScriptDefine;
    std::map<std::u16string, GxOvinVariable, std::less<>> m_NamedValues;
    GxOvinVariableTable m_ExternVariables{TABLE_EXTERN};
};
