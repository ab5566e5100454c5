// A script as one worker sees it: the compiled script and the STATIC
// variables that this worker keeps for it.
#pragma once

#include "script/GxOvinVariableTable.h"

class GxOvin;
class GxOvinScript;
class GxOvinWorkerVariables;

class GxOvinScriptEntity {
public:
    GxOvinScriptEntity(GxOvin* ovin, GxOvinWorkerVariables* worker, const GxOvinScript* script)
        : m_Ovin(ovin), m_Worker(worker), m_Script(script)
    {
    }

    // Adds the STATIC variables the script declares that are missing.
    void AddDeclaredVariables();
    void ResetByFilter(int32_t filter);
    bool SaveContent(GxContentWriterBase& writer, int32_t filter) const;
    // Merges the saved variables.
    bool LoadContent(GxContentReaderBase& reader, int32_t filter);
    // Resets the filtered variables, then merges the saved ones.
    bool ReplaceVariables(GxContentReaderBase& reader, int32_t filter);

    GxOvin* m_Ovin;
    GxOvinWorkerVariables* m_Worker;
    const GxOvinScript* m_Script;
    GxOvinVariableTable m_Variables{TABLE_STATIC};
};
