/*
 * Holds the engine's compiled image (global labels, variable and builtin declarations, scripts by
 * name and named values) and the table of EXTERN variables built from the declarations.
 * Definitions are added one at a time, with duplicate names refused, or replaced as a whole by
 * LoadImage. LoadImage clears everything, reads the four lists in the order SaveImage writes them,
 * then links every label to its script by name. The label epoch is renewed whenever definitions
 * are cleared, so cached label lookups can tell they are stale. The EXTERN table is filled from
 * the declarations and reset, saved or reloaded by filter.
 */
#include "script/GxOvin.h"

#include <atomic>

#include "script/GxOvinContentList.h"
#include "script/GxOvinDump.h"
#include "script/GxOvinScriptEntity.h"

namespace {

constexpr uint32_t kBuiltinValues = 4;
// A name and three empty lists.
constexpr uint32_t kScriptValues = 7;

// Inclusive range: every scope constant lying between the two EXTERN bounds counts as EXTERN, so
// this depends on how those constants are ordered.
bool IsExternScope(int32_t scope)
{
    return scope >= SCOPE_EXTERN_PERMAN && scope <= SCOPE_EXTERN_NOSAVE;
}

} // namespace

void GxOvin::RenewLabelEpoch()
{
    // One counter shared by every engine, so no two engines ever hold the same epoch. Example:
    // engine A gets 1, engine B gets 2, and A's next ClearDefinitions gives it 3. Relaxed ordering
    // is enough because only uniqueness matters.
    static std::atomic<uint64_t> next{1};
    m_LabelEpoch = next.fetch_add(1, std::memory_order_relaxed);
}

void GxOvin::ClearDefinitions()
{
    // Renewed before anything is removed, so any label cached under the old epoch is treated as
    // stale.
    RenewLabelEpoch();
    m_pLabelDefine.clear();
    m_VariableDefine.clear();
    m_BuiltinDefine.clear();
    m_pScriptDefine.clear();
    m_NamedValues.clear();
}

bool GxOvin::AddLabel(const GxOvinLabelDefinition& label)
{
    // try_emplace leaves an existing entry untouched, so the first label of a name wins and the
    // call returns false.
    return m_pLabelDefine.try_emplace(label.m_Name, label).second;
}

bool GxOvin::AddVariableDefinition(const GxOvinVariableDefinition& definition)
{
    // A linear search over the vector, so each addition costs time in proportion to the
    // declarations already present.
    if (FindVariableDefinition(definition.m_Name)) {
        return false;
    }
    m_VariableDefine.push_back(definition);
    return true;
}

bool GxOvin::AddBuiltinDefinition(const GxOvinBuiltinDefinition& definition)
{
    if (FindBuiltinDefinition(definition.m_Name)) {
        return false;
    }
    m_BuiltinDefine.push_back(definition);
    return true;
}

bool GxOvin::AddNamedValue(std::u16string_view name, const GxOvinVariable& value)
{
    return m_NamedValues.try_emplace(std::u16string(name), value).second;
}

bool GxOvin::AddScript(std::unique_ptr<GxOvinScript> script)
{
    // The name is copied before the move, because the argument that moves `script` may be
    // evaluated before the key is read.
    const std::u16string name = script->m_ScriptName;
    return m_pScriptDefine.try_emplace(name, std::move(script)).second;
}

const GxOvinVariable* GxOvin::FindNamedValue(std::u16string_view name) const
{
    const auto it = m_NamedValues.find(name);
    return it == m_NamedValues.end() ? nullptr : &it->second;
}

const GxOvinLabelDefinition* GxOvin::FindLabel(std::u16string_view name) const
{
    const auto it = m_pLabelDefine.find(name);
    return it == m_pLabelDefine.end() ? nullptr : &it->second;
}

const GxOvinVariableDefinition* GxOvin::FindVariableDefinition(std::u16string_view name) const
{
    return GxOvinFindDefinition(m_VariableDefine, name);
}

const GxOvinBuiltinDefinition* GxOvin::FindBuiltinDefinition(std::u16string_view name) const
{
    for (const GxOvinBuiltinDefinition& definition : m_BuiltinDefine) {
        if (definition.m_Name == name) {
            return &definition;
        }
    }
    return nullptr;
}

const GxOvinScript* GxOvin::FindScript(std::u16string_view name) const
{
    const auto it = m_pScriptDefine.find(name);
    return it == m_pScriptDefine.end() ? nullptr : it->second.get();
}

const GxOvinLabelDefinition* GxOvin::FindLabelInScript(std::u16string_view name, const GxOvinScript* script) const
{
    // Example: "@loop" is looked up only in `script`, and gives null when there is no script;
    // "loop" is looked up only among the global labels.
    if (name.starts_with(u'@')) {
        return script ? script->FindLabel(name) : nullptr;
    }
    return FindLabel(name);
}

const GxOvinLabelDefinition* GxOvin::FindLabelAt(std::u16string_view name, const GxOvinScriptEntity* entity) const
{
    return FindLabelInScript(name, entity ? entity->m_Script : nullptr);
}

bool GxOvin::HasLabel(std::u16string_view name, std::u16string_view scriptName) const
{
    // An unknown script name gives a null script, so any "@" label is then reported as absent.
    return FindLabelInScript(name, FindScript(scriptName)) != nullptr;
}

bool GxOvin::SaveImage(GxContentWriterBase& writer) const
{
    // The order must match LoadImage's. The && chain stops writing at the first list that fails.
    return GxOvinSaveLabels(writer, m_pLabelDefine) && GxOvinSaveVariableDefinitions(writer, m_VariableDefine) &&
           GxOvinSaveList(writer, "m_BuiltinDefine", m_BuiltinDefine,
                          [&](const GxOvinBuiltinDefinition& builtin) { return builtin.SaveContent(writer); }) &&
           GxOvinSaveList(writer, "m_pScriptDefine", m_pScriptDefine,
                          [&](const auto& entry) { return entry.second->SaveContent(writer); });
}

bool GxOvin::LoadImage(GxContentReaderBase& reader)
{
    // Clearing first makes the loaded image replace the current one instead of merging with it.
    ClearDefinitions();
    const auto loadScript = [&](uint32_t) {
        auto script = std::make_unique<GxOvinScript>(this);
        if (!script->LoadContent(reader)) {
            return false;
        }
        // The result is ignored: a script whose name is already present is dropped, and loading
        // continues.
        AddScript(std::move(script));
        return true;
    };
    // The builtin list is sized to the stored count first, and each entry is then loaded in place
    // by index.
    const bool ok =
        GxOvinLoadLabels(reader, m_pLabelDefine) && GxOvinLoadVariableDefinitions(reader, m_VariableDefine) &&
        GxOvinLoadList(
            reader, "m_BuiltinDefine", kBuiltinValues, [&](uint32_t count) { m_BuiltinDefine.resize(count); },
            [&](uint32_t i) { return m_BuiltinDefine[i].LoadContent(reader); }) &&
        GxOvinLoadList(reader, "m_pScriptDefine", kScriptValues, [](uint32_t) {}, loadScript);
    // Runs even after a failed load, so labels read before the error still point at the scripts
    // read before it.
    ResolveLabelScripts();
    // Fails on any error the reader recorded, even when every list step returned true.
    return ok && reader.GetErrorCount() == 0;
}

void GxOvin::ResolveLabelScripts()
{
    for (auto& [name, label] : m_pLabelDefine) {
        // The pointer targets the script owned through the map. It stays valid until that entry is
        // erased, and is null when no script has the label's script name.
        label.m_Pos.m_Script = FindScript(label.m_Pos.m_ScriptName);
    }
    for (auto& [scriptName, script] : m_pScriptDefine) {
        for (auto& [name, label] : script->m_pLabelDefine) {
            label.m_Pos.m_Script = FindScript(label.m_Pos.m_ScriptName);
        }
    }
}

void GxOvin::InitExternVariables()
{
    // Unlike ReAddExternVariables, this drops values already held, including variables that have
    // no declaration.
    m_ExternVariables.Clear();
    ReAddExternVariables();
}

void GxOvin::ReAddExternVariables()
{
    for (const GxOvinVariableDefinition& definition : m_VariableDefine) {
        if (IsExternScope(definition.m_Scope)) {
            m_ExternVariables.AddFromDefinition(definition);
        }
    }
}

void GxOvin::ResetExternForNewGame()
{
    // Two separate passes, one for INGAME and one for NOSAVE. PERMAN variables keep their values
    // across a new game.
    m_ExternVariables.ResetByFilter(FILTER_INGAME, m_VariableDefine);
    m_ExternVariables.ResetByFilter(FILTER_NOSAVE, m_VariableDefine);
}

bool GxOvin::SaveVariables(GxContentWriterBase& writer, int32_t filter) const
{
    return m_ExternVariables.SaveContent(writer, filter);
}

bool GxOvin::LoadVariables(GxContentReaderBase& reader, int32_t filter)
{
    return m_ExternVariables.LoadContent(reader, filter);
}

bool GxOvin::ReplaceVariables(GxContentReaderBase& reader, int32_t filter)
{
    // The filtered variables are reset first, so any the saved data lacks end up with their
    // initial values instead of their old ones.
    m_ExternVariables.ResetByFilter(filter, m_VariableDefine);
    const bool ok = m_ExternVariables.LoadContent(reader, filter);
    // Runs even when loading failed, so every declared EXTERN variable exists afterwards. The
    // result is still that of the load.
    ReAddExternVariables();
    return ok;
}

void GxOvin::ResetRunState()
{
    // The execution form is left as it is; only per-run flags and counters go back to zero.
    m_ErrorStop = false;
    m_Break = false;
    m_MessageCount = 0;
    m_SecondCount = 0;
}

void GxOvin::PrintText(const std::u16string&) {}

void GxOvin::Warning(std::u16string_view, int32_t, const std::u16string&)
{
    // Here a report only raises the message count; the text, script name and line are ignored.
    ++m_MessageCount;
}

void GxOvin::Error(std::u16string_view, int32_t, const std::u16string&)
{
    ++m_MessageCount;
}

void GxOvin::DumpVariables(std::u16string& out, int depth) const
{
    out += u"--OvinInstance:\n";
    GxOvinDumpTable(out, m_ExternVariables, depth);
}
