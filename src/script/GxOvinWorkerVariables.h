// The variables a script worker owns: its GLOBAL table and one script
// entity (with the STATIC variables) per script of the image, and the
// records in which saves and the permanent data keep them.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "script/GxOvinScriptEntity.h"

class GxOvinWorkerVariables {
public:
    explicit GxOvinWorkerVariables(GxOvin* ovin) : m_Ovin(ovin) {}
    GxOvinWorkerVariables(const GxOvinWorkerVariables&) = delete;
    GxOvinWorkerVariables& operator=(const GxOvinWorkerVariables&) = delete;
    virtual ~GxOvinWorkerVariables() = default;

    // After an image load: clears everything and creates the declared GLOBAL
    // variables and one entity per script, in script-name order.
    void InitVariables();
    // After a load of saved variables: adds declared variables and entities
    // that are missing, so that a newer image's declarations exist.
    void ReAddVariables();
    // A new game: INGAME and NOSAVE GLOBAL and STATIC variables get their
    // initial values; PERMAN ones are untouched.
    void ResetForNewGame();

    GxOvinScriptEntity* FindScriptEntity(std::u16string_view scriptName);
    GxOvinVariableTable& GetGlobalVariables() { return m_GlobalVariables; }

    bool SaveVariables(GxContentWriterBase& writer, int32_t filter) const;
    // Merges; entities of scripts that no longer exist are read and dropped.
    bool LoadVariables(GxContentReaderBase& reader, int32_t filter);
    bool ReplaceVariables(GxContentReaderBase& reader, int32_t filter);

    GxOvin* m_Ovin;
    GxOvinVariableTable m_GlobalVariables{TABLE_GLOBAL};
    std::map<std::u16string, std::unique_ptr<GxOvinScriptEntity>, std::less<>> m_pScriptEntity;

private:
    void AddDeclaredGlobals();
    bool LoadEntities(GxContentReaderBase& reader, int32_t filter, bool replace);
};
