/*
 * Saves and loads a compiled script as content records, and looks up its local labels by name.
 * SaveContent writes the name, then the labels, the variable definitions and the lines, and
 * LoadContent reads them back in that same order, so both must change together. Each list goes
 * through GxOvinSaveList and GxOvinLoadList, with a callback per entry; the label and definition
 * helpers are free functions so that other label maps can use them. LoadContent calls Clear first,
 * so no data from an earlier script mixes with the loaded one.
 */
#include "script/GxOvinScript.h"

#include "script/GxOvin.h"
#include "script/GxOvinContentList.h"

namespace {

// The count of values each label record gives GxOvinLoadList, in the same sense as
// kDefinitionValues below.
constexpr uint32_t kLabelValues = 5;
// Name, size, scope, at least one value of the initial value, script, line.
constexpr uint32_t kDefinitionValues = 6;
// The count of values per line record given to GxOvinLoadList.
constexpr uint32_t kLineValues = 2;

} // namespace

bool GxOvinSaveLabels(GxContentWriterBase& writer,
                      const GxOvinLabelMap& labels)
{
    // Only each entry's value is written; loading rebuilds the map key from the definition's
    // m_Name.
    return GxOvinSaveList(writer, "m_pLabelDefine", labels,
                          [&](const auto& entry) { return entry.second.SaveContent(writer); });
}

bool GxOvinLoadLabels(GxContentReaderBase& reader, GxOvinLabelMap& labels)
{
    // The sizing callback does nothing because the map grows by emplace, unlike the vectors, which
    // are resized to the count.
    return GxOvinLoadList(
        reader, "m_pLabelDefine", kLabelValues, [](uint32_t) {},
        [&](uint32_t) {
            GxOvinLabelDefinition label;
            if (!label.LoadContent(reader)) {
                return false;
            }
            // try_emplace leaves an existing entry in place, so a later label with a duplicate
            // name is dropped and the load still returns true.
            labels.try_emplace(label.m_Name, std::move(label));
            return true;
        });
}

bool GxOvinSaveVariableDefinitions(GxContentWriterBase& writer,
                                   const std::vector<GxOvinVariableDefinition>& definitions)
{
    return GxOvinSaveList(writer, "m_VariableDefine", definitions,
                          [&](const GxOvinVariableDefinition& definition) { return definition.SaveContent(writer); });
}

bool GxOvinLoadVariableDefinitions(GxContentReaderBase& reader, std::vector<GxOvinVariableDefinition>& definitions)
{
    // The vector is sized to the count first, so the per-entry callback can index it directly.
    return GxOvinLoadList(
        reader, "m_VariableDefine", kDefinitionValues, [&](uint32_t count) { definitions.resize(count); },
        [&](uint32_t i) { return definitions[i].LoadContent(reader); });
}

void GxOvinScript::Clear()
{
    // Only when an engine is attached; a script built without one just clears its fields.
    if (m_Ovin) {
        m_Ovin->RenewLabelEpoch();
    }
    m_ScriptName.clear();
    m_pLabelDefine.clear();
    m_VariableDefine.clear();
    m_Lines.clear();
    m_Expressions.Clear();
}

bool GxOvinScript::SaveContent(GxContentWriterBase& writer) const
{
    // Short-circuits on the first failed write; the field order must match LoadContent.
    return writer.WriteString("m_ScriptName", std::u16string_view(m_ScriptName)) &&
           GxOvinSaveLabels(writer, m_pLabelDefine) && GxOvinSaveVariableDefinitions(writer, m_VariableDefine) &&
           GxOvinSaveList(writer, "m_Lines", m_Lines,
                          [&](const GxOvinScriptStep& line) { return line.SaveContent(writer); });
}

bool GxOvinScript::LoadContent(GxContentReaderBase& reader)
{
    // Clearing first means nothing from a previous script survives, even when the load fails part
    // way.
    Clear();
    m_ScriptName = reader.ReadWideString("m_ScriptName");
    // The error count covers every error the reader has counted, including any from before this
    // call, and any of them stops the load.
    return reader.GetErrorCount() == 0 && GxOvinLoadLabels(reader, m_pLabelDefine) &&
           GxOvinLoadVariableDefinitions(reader, m_VariableDefine) &&
           GxOvinLoadList(
               reader, "m_Lines", kLineValues, [&](uint32_t count) { m_Lines.resize(count); },
               [&](uint32_t i) { return m_Lines[i].LoadContent(reader); });
}

const GxOvinLabelDefinition* GxOvinScript::FindLabel(std::u16string_view name) const
{
    const auto it = m_pLabelDefine.find(name);
    // Points into m_pLabelDefine, so it must not be kept past Clear or LoadContent, which destroy
    // the entries.
    return it == m_pLabelDefine.end() ? nullptr : &it->second;
}
