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

// The stack form walks the tokens and runs each expression's opcode list on
// the value stack; the register form runs statements compiled once.
enum class GxOvinExecutionForm { Stack, Register };

class GxOvin {
public:
    GxOvin() { RenewLabelEpoch(); }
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
    // Changes, to a value no engine has had before, whenever labels may have
    // been removed (the definitions or a script cleared); while it stays, a
    // label found stays where it is.
    uint64_t GetLabelEpoch() const { return m_LabelEpoch; }
    void RenewLabelEpoch();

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

    // Run state shared by every worker of the engine.
    void ResetRunState();
    // The reports of running scripts; here they only count. `line` is
    // 0-based. The texts are complete messages, never formats.
    virtual void PrintText(const std::u16string& text);
    virtual void Warning(std::u16string_view scriptName, int32_t line, const std::u16string& message);
    virtual void Error(std::u16string_view scriptName, int32_t line, const std::u16string& message);
    // "--OvinInstance:" and the EXTERN table.
    void DumpVariables(std::u16string& out, int depth) const;

    bool m_ErrorStop = false;
    bool m_Break = false;
    // How statements run. Both give the same messages and the same saved
    // state; the stack form stays for comparing the two.
    GxOvinExecutionForm m_ExecutionForm = GxOvinExecutionForm::Register;
    uint32_t m_MessageCount = 0;
    uint32_t m_SecondCount = 0;

private:
    void ResolveLabelScripts();

    GxOvinLabelMap m_pLabelDefine;
    std::vector<GxOvinVariableDefinition> m_VariableDefine;
    std::vector<GxOvinBuiltinDefinition> m_BuiltinDefine;
    std::map<std::u16string, std::unique_ptr<GxOvinScript>, std::less<>> m_pScriptDefine;
    std::map<std::u16string, GxOvinVariable, std::less<>> m_NamedValues;
    GxOvinVariableTable m_ExternVariables{TABLE_EXTERN};
    uint64_t m_LabelEpoch = 0;
};
