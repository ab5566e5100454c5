/*
 * Holds the STATIC variables that one worker keeps for one script, in a table of class
 * TABLE_STATIC. The script's declarations seed missing variables and supply the reset values, and
 * saves and loads pass the lifetime filter on to the table.
 */
#include "script/GxOvinScriptEntity.h"

#include "script/GxOvinScript.h"

namespace {

const std::vector<GxOvinVariableDefinition>& DeclarationsOf(const GxOvinScript* script)
{
    // An empty list for a null script, so callers see no declarations; it is static, so the
    // returned reference stays valid.
    static const std::vector<GxOvinVariableDefinition> kNone;
    return script ? script->m_VariableDefine : kNone;
}

} // namespace

void GxOvinScriptEntity::AddDeclaredVariables()
{
    for (const GxOvinVariableDefinition& definition : DeclarationsOf(m_Script)) {
        // Only scopes 2 to 4, the STATIC ones, are taken; declarations of other scopes are
        // skipped.
        if (definition.m_Scope >= SCOPE_STATIC_PERMAN && definition.m_Scope <= SCOPE_STATIC_NOSAVE) {
            m_Variables.AddFromDefinition(definition);
        }
    }
}

void GxOvinScriptEntity::ResetByFilter(int32_t filter)
{
    m_Variables.ResetByFilter(filter, DeclarationsOf(m_Script));
}

bool GxOvinScriptEntity::SaveContent(GxContentWriterBase& writer, int32_t filter) const
{
    return m_Variables.SaveContent(writer, filter);
}

bool GxOvinScriptEntity::LoadContent(GxContentReaderBase& reader, int32_t filter)
{
    return m_Variables.LoadContent(reader, filter);
}

bool GxOvinScriptEntity::ReplaceVariables(GxContentReaderBase& reader, int32_t filter)
{
    // Resetting first means that variables absent from the save end up with their reset values
    // rather than their old ones.
    ResetByFilter(filter);
    return m_Variables.LoadContent(reader, filter);
}
