// The permanent data's file: the four collections and the option bits, then
// the script variables kept across games.
#include "data/GxBinBuffer.h"
#include "data/GxContentFileWrite.h"
#include "data/GxContentReaderBase.h"
#include "data/GxContentWriterBase.h"
#include "data/GxPermanentVariables.h"
#include "data/GxPlayerFileLoad.h"
#include "data/GxSaveFileTags.h"
#include "data/GxUserDataPerman.h"

namespace {

// The smallest record of each collection in either form, so that a count
// read from a damaged file is refused before it drives a loop.
constexpr uint32_t kMinFlagsEntryBytes = 6 + 5;
constexpr uint32_t kMinWordBytes = 5;
constexpr uint32_t kMinLabelBytes = 6;
constexpr uint32_t kMinCGEntryBytes = 6 + 5;

bool WriteFlagMap(GxContentWriterBase& w, std::string_view name, const GxUserDataPerman::FlagMap& flags)
{
    bool ok = w.WriteU32(name, static_cast<uint32_t>(flags.size()));
    for (const auto& [key, bits] : flags) {
        ok = w.WriteString("Key", key) && ok;
        ok = w.WriteU32("Flags", static_cast<uint32_t>(bits.Words().size())) && ok;
        for (const uint32_t word : bits.Words()) {
            ok = w.WriteU32("Value", word) && ok;
        }
    }
    return ok;
}

bool WriteCollections(GxContentWriterBase& w, const GxUserDataPerman& perman)
{
    bool ok = WriteFlagMap(w, "m_ReadedMessageFlags", perman.m_ReadedMessageFlags);
    ok = WriteFlagMap(w, "m_SelectedMenuFlags", perman.m_SelectedMenuFlags) && ok;
    ok = w.WriteU32("m_PassedReplayLabels", static_cast<uint32_t>(perman.m_PassedReplayLabels.size())) && ok;
    for (const std::u16string& label : perman.m_PassedReplayLabels) {
        ok = w.WriteString("Key", label) && ok;
    }
    ok = w.WriteU32("m_ShowedCGFlags", static_cast<uint32_t>(perman.m_ShowedCGFlags.size())) && ok;
    for (const auto& [fileName, shown] : perman.m_ShowedCGFlags) {
        ok = w.WriteString("Key", fileName) && ok;
        ok = w.WriteS32("Value", shown) && ok;
    }
    return w.WriteBit32("m_ExtraOption", perman.m_ExtraOption) && ok;
}

// Reads a count and checks it against what is left; 0 for a refused one
// (the error is counted, so the caller's final check fails).
uint32_t ReadCount(GxContentReaderBase& r, std::string_view name, uint32_t minBytes)
{
    uint32_t count = 0;
    if (!r.ReadU32(name, count) || !r.CheckCount(count, minBytes)) {
        return 0;
    }
    return count;
}

void ReadFlagMap(GxContentReaderBase& r, std::string_view name, GxUserDataPerman::FlagMap& flags)
{
    const uint32_t keys = ReadCount(r, name, kMinFlagsEntryBytes);
    for (uint32_t i = 0; i < keys && r.GetErrorCount() == 0; ++i) {
        const std::u16string key = r.ReadWideString("Key");
        std::vector<uint32_t>& words = flags[key].Words();
        words.assign(ReadCount(r, "Flags", kMinWordBytes), 0);
        for (uint32_t& word : words) {
            r.ReadU32("Value", word);
        }
    }
}

void ReadCollections(GxContentReaderBase& r, GxUserDataPerman& perman)
{
    ReadFlagMap(r, "m_ReadedMessageFlags", perman.m_ReadedMessageFlags);
    ReadFlagMap(r, "m_SelectedMenuFlags", perman.m_SelectedMenuFlags);
    const uint32_t labels = ReadCount(r, "m_PassedReplayLabels", kMinLabelBytes);
    for (uint32_t i = 0; i < labels && r.GetErrorCount() == 0; ++i) {
        perman.m_PassedReplayLabels.insert(r.ReadWideString("Key"));
    }
    const uint32_t pictures = ReadCount(r, "m_ShowedCGFlags", kMinCGEntryBytes);
    for (uint32_t i = 0; i < pictures && r.GetErrorCount() == 0; ++i) {
        std::u16string fileName = r.ReadWideString("Key");
        perman.m_ShowedCGFlags[std::move(fileName)] = r.ReadS32("Value");
    }
    r.ReadBit32("m_ExtraOption", perman.m_ExtraOption);
}

}  // namespace

bool GxUserDataPerman::Save(std::u16string_view path, bool binary, GxPermanentVariables* variables) const
{
    return GxWriteContentFile(path, binary, [this, binary, variables](GxContentWriterBase& w) {
        bool ok = w.WriteHeader(binary ? kGxPermanentDataBinaryTag : kGxPermanentDataTextTag, kGxPermanentDataVersion);
        ok = WriteCollections(w, *this) && ok;
        return (!variables || variables->Save(w)) && ok;
    });
}

// Everything is read into a scratch object first: a damaged file changes
// nothing, where clearing the collections up front would lose the player's
// flags to the first bad value.
bool GxUserDataPerman::Load(std::u16string_view path, GxPermanentVariables* variables)
{
    GxBinBuffer buffer;
    if (GxLoadPlayerFile(path, kGxPermanentDataHeader, buffer) != GxPlayerFileFault::None) {
        return false;
    }
    const std::unique_ptr<GxContentReaderBase> reader = GxOpenPlayerContent(buffer, kGxPermanentDataHeader);
    if (!reader) {
        return false;
    }
    GxUserDataPerman loaded;
    ReadCollections(*reader, loaded);
    if (reader->GetErrorCount() != 0 || (variables && !variables->Load(*reader)) || reader->GetErrorCount() != 0) {
        return false;
    }
    // Bytes after the last variable are not ours: the file is damaged.
    if (variables && !reader->IsEnd()) {
        return false;
    }
    *this = loaded;
    return true;
}
