// The script variables kept across games (PERMAN scope): the engine's
// EXTERN ones, then the main worker's GLOBAL and STATIC ones, in the
// permanent data's file.
#pragma once

#include "data/GxPermanentVariables.h"

class GxOvin;
class GxOvinRuntime;
class GxOvinWorkerVariables;

class GxOvinPermanentVariables : public GxPermanentVariables {
public:
    GxOvinPermanentVariables(GxOvin& ovin, GxOvinWorkerVariables& worker) : m_Ovin(ovin), m_Worker(worker) {}
    explicit GxOvinPermanentVariables(GxOvinRuntime& runtime);

    bool Save(GxContentWriterBase& writer) override;
    // Merges the saved variables. When the records cannot be read the
    // variables get back the values they had before.
    bool Load(GxContentReaderBase& reader) override;

private:
    bool SaveBoth(GxContentWriterBase& writer) const;

    GxOvin& m_Ovin;
    GxOvinWorkerVariables& m_Worker;
};
