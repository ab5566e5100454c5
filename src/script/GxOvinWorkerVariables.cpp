/*
 * Keeps a worker's GLOBAL variable table and one script entity per script of the image, and moves
 * them to and from saved records. InitVariables clears both and rebuilds them through
 * ReAddVariables, while ResetForNewGame resets only the INGAME and NOSAVE variables. SaveVariables
 * writes the global table, the entity count, and then each name with its entity. LoadVariables and
 * ReplaceVariables read that same order back through LoadEntities. Entities sit in a map keyed by
 * script name, so records list them in name order.
 */
#include "script/GxOvinWorkerVariables.h"

#include "data/GxContentReaderBase.h"
#include "data/GxContentWriterBase.h"
#include "script/GxOvin.h"

namespace {

// A script name and a variable count.
constexpr uint32_t kMinEntityBytes = 6;

} // namespace

void GxOvinWorkerVariables::InitVariables()
{
    // Clearing first drops the entities of scripts the new image no longer has; ReAddVariables
    // then recreates every declared variable.
    m_GlobalVariables.Clear();
    m_pScriptEntity.clear();
    ReAddVariables();
}

void GxOvinWorkerVariables::AddDeclaredGlobals()
{
    for (const GxOvinVariableDefinition& definition : m_Ovin->GetVariableDefinitions()) {
        // Only scopes from SCOPE_GLOBAL_PERMAN through SCOPE_GLOBAL_NOSAVE go into the global
        // table; definitions of other scopes are skipped here.
        if (definition.m_Scope >= SCOPE_GLOBAL_PERMAN && definition.m_Scope <= SCOPE_GLOBAL_NOSAVE) {
            m_GlobalVariables.AddFromDefinition(definition);
        }
    }
}

void GxOvinWorkerVariables::ReAddVariables()
{
    AddDeclaredGlobals();
    for (const auto& [name, script] : m_Ovin->GetScripts()) {
        // operator[] inserts an empty pointer for a new name, so existing entities keep their
        // loaded values and only missing ones are created; AddDeclaredVariables still runs on
        // every entity so that newly declared variables appear.
        auto& entity = m_pScriptEntity[name];
        if (!entity) {
            entity = std::make_unique<GxOvinScriptEntity>(m_Ovin, this, script.get());
        }
        entity->AddDeclaredVariables();
    }
}

void GxOvinWorkerVariables::ResetForNewGame()
{
    // PERMAN is not in this filter list, so those variables keep their values across games; for
    // each filter the globals are reset first, then every entity.
    for (const int32_t filter : {FILTER_INGAME, FILTER_NOSAVE}) {
        m_GlobalVariables.ResetByFilter(filter, m_Ovin->GetVariableDefinitions());
        for (auto& [name, entity] : m_pScriptEntity) {
            entity->ResetByFilter(filter);
        }
    }
}

GxOvinScriptEntity* GxOvinWorkerVariables::FindScriptEntity(std::u16string_view scriptName)
{
    const auto it = m_pScriptEntity.find(scriptName);
    return it == m_pScriptEntity.end() ? nullptr : it->second.get();
}

bool GxOvinWorkerVariables::SaveVariables(GxContentWriterBase& writer, int32_t filter) const
{
    // Record layout is the global table, the entity count as S32, then each entity's name followed
    // by its content in name order; LoadEntities reads it in the same order.
    bool ok = m_GlobalVariables.SaveContent(writer, filter) &&
              writer.WriteS32("m_pScriptEntitySize", static_cast<int32_t>(m_pScriptEntity.size()));
    for (const auto& [name, entity] : m_pScriptEntity) {
        // After a failed write, ok stays false and && skips the remaining writes, though the loop
        // still visits every entry.
        ok = ok && writer.WriteString("m_ScriptName", std::u16string_view(name)) &&
             entity->SaveContent(writer, filter);
    }
    return ok;
}

bool GxOvinWorkerVariables::LoadVariables(GxContentReaderBase& reader, int32_t filter)
{
    return m_GlobalVariables.LoadContent(reader, filter) && LoadEntities(reader, filter, false);
}

bool GxOvinWorkerVariables::ReplaceVariables(GxContentReaderBase& reader, int32_t filter)
{
    // The globals of this filter start from their initial values before the load; afterwards
    // ReAddVariables restores any declared variable or entity, even when the load failed.
    m_GlobalVariables.ResetByFilter(filter, m_Ovin->GetVariableDefinitions());
    const bool ok = m_GlobalVariables.LoadContent(reader, filter) && LoadEntities(reader, filter, true);
    ReAddVariables();
    return ok;
}

bool GxOvinWorkerVariables::LoadEntities(GxContentReaderBase& reader, int32_t filter, bool replace)
{
    const int32_t count = reader.ReadS32("m_pScriptEntitySize");
    if (count < 0) {
        reader.CountError(u"GxOvinWorkerVariables::LoadVariables/Bad Entity Count\n");
        return false;
    }
    // CheckCount is given kMinEntityBytes per entity, so a count too large for the remaining data
    // is refused before any entity is read.
    if (reader.GetErrorCount() != 0 || !reader.CheckCount(count, kMinEntityBytes)) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        const std::u16string name = reader.ReadWideString("m_ScriptName");
        GxOvinScriptEntity* entity = FindScriptEntity(name);
        bool ok = false;
        if (!entity) {
            // A script that is no longer in the image: read and forget.
            GxOvinScriptEntity scratch(m_Ovin, this, nullptr);
            // Its content is still read so that the reader ends up at the next entity's name.
            ok = scratch.LoadContent(reader, filter);
        } else {
            ok = replace ? entity->ReplaceVariables(reader, filter) : entity->LoadContent(reader, filter);
        }
        // The first failure stops the loop; entities read before it keep their loaded values.
        if (!ok || reader.GetErrorCount() != 0) {
            return false;
        }
    }
    return true;
}
