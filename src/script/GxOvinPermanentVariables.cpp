#include "script/GxOvinPermanentVariables.h"

#include <vector>

#include "data/GxContentBinaryReader.h"
#include "data/GxContentFileWrite.h"
#include "script/GxOvinRuntime.h"
#include "script/GxOvinScope.h"

GxOvinPermanentVariables::GxOvinPermanentVariables(GxOvinRuntime& runtime)
    : GxOvinPermanentVariables(runtime.GetOvin(), runtime.GetMainWorker())
{
}

bool GxOvinPermanentVariables::SaveBoth(GxContentWriterBase& writer) const
{
    const bool engine = m_Ovin.SaveVariables(writer, FILTER_PERMAN);
    return m_Worker.SaveVariables(writer, FILTER_PERMAN) && engine;
}

bool GxOvinPermanentVariables::Save(GxContentWriterBase& writer)
{
    return SaveBoth(writer);
}

// The merge changes the live tables record by record, so the values before
// it are kept aside to be put back if a later record turns out broken.
bool GxOvinPermanentVariables::Load(GxContentReaderBase& reader)
{
    std::vector<uint8_t> before;
    const bool kept =
        GxWriteContentBytes(true, [this](GxContentWriterBase& writer) { return SaveBoth(writer); }, before);
    const uint32_t errorsBefore = reader.GetErrorCount();
    bool ok = m_Ovin.LoadVariables(reader, FILTER_PERMAN);
    ok = m_Worker.LoadVariables(reader, FILTER_PERMAN) && ok;
    if (ok && reader.GetErrorCount() == errorsBefore) {
        return true;
    }
    if (kept) {
        GxContentBinaryReader restore(before.data(), before.size());
        m_Ovin.ReplaceVariables(restore, FILTER_PERMAN);
        m_Worker.ReplaceVariables(restore, FILTER_PERMAN);
    }
    return false;
}
