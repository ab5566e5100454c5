/*
 * Keeps the flags in `GxUserDataPerman` that outlast single games. Read messages and taken choices
 * are growable bit sets keyed by name. Replay labels are a set, and shown CG file names are a map.
 * The replay and CG helpers fill these from the `DBRPMode` and `DBCGMode` tables. Lookups take
 * string views through the containers' transparent comparators, so a string is built only when a
 * new key is inserted.
 */
#include "data/GxUserDataPerman.h"

#include "data/GxDBTables.h"
#include "data/GxDatabases.h"

namespace {

void SetFlag(GxUserDataPerman::FlagMap& flags, std::u16string_view key, uint32_t index)
{
    // Looking up first means a `std::u16string` is built only for a key not yet present.
    auto it = flags.find(key);
    if (it == flags.end()) {
        it = flags.emplace(std::u16string(key), GxPermanBits{}).first;
    }
    it->second.Set(index);
}

bool TestFlag(const GxUserDataPerman::FlagMap& flags, std::u16string_view key, uint32_t index)
{
    const auto it = flags.find(key);
    return it != flags.end() && it->second.Test(index);
}

void ShowRow(GxUserDataPerman& perman, const DBCGModeRow& row)
{
    // Each non-empty name among the row's file-name slots is marked; empty slots are skipped.
    for (int slot = 0; slot < DBCGMode::kUsedFileNameSlots; ++slot) {
        if (!row.FileName[slot].empty()) {
            perman.SetCGShown(row.FileName[slot]);
        }
    }
}

} // namespace

void GxPermanBits::Set(uint32_t bit)
{
    // Bit 37 is in word 1 at bit 5. If only one word is stored, the vector grows to two, and the
    // new word starts at zero.
    const size_t word = bit / 32;
    if (word >= m_Words.size()) {
        m_Words.resize(word + 1, 0);
    }
    m_Words[word] |= 1u << (bit % 32);
}

bool GxPermanBits::Test(uint32_t bit) const
{
    const size_t word = bit / 32;
    // A bit beyond the stored words reads as clear and does not grow the vector.
    return word < m_Words.size() && (m_Words[word] & (1u << (bit % 32))) != 0;
}

void GxUserDataPerman::SetMessageRead(std::u16string_view key, uint32_t index)
{
    SetFlag(m_ReadedMessageFlags, key, index);
}

bool GxUserDataPerman::IsMessageRead(std::u16string_view key, uint32_t index) const
{
    return TestFlag(m_ReadedMessageFlags, key, index);
}

void GxUserDataPerman::SetMenuSelected(std::u16string_view key, uint32_t index)
{
    SetFlag(m_SelectedMenuFlags, key, index);
}

bool GxUserDataPerman::IsMenuSelected(std::u16string_view key, uint32_t index) const
{
    return TestFlag(m_SelectedMenuFlags, key, index);
}

void GxUserDataPerman::UnpassReplayLabel(std::u16string_view label)
{
    // A label that is not present leaves the set unchanged.
    if (const auto it = m_PassedReplayLabels.find(label); it != m_PassedReplayLabels.end()) {
        m_PassedReplayLabels.erase(it);
    }
}

bool GxUserDataPerman::IsReplayLabelPassed(std::u16string_view label) const
{
    return m_PassedReplayLabels.find(label) != m_PassedReplayLabels.end();
}

void GxUserDataPerman::PassAllReplayLabels(const DBRPMode& replays)
{
    // Clearing first drops labels that are not in the table.
    m_PassedReplayLabels.clear();
    for (int32_t i = 0; i < replays.GetCapacity(); ++i) {
        if (const DBRPModeRow& row = *replays.GetRow(i); !row.Label.empty()) {
            m_PassedReplayLabels.insert(row.Label);
        }
    }
}

bool GxUserDataPerman::IsCGShown(std::u16string_view fileName) const
{
    const auto it = m_ShowedCGFlags.find(fileName);
    // An entry whose value is 0 counts as not shown.
    return it != m_ShowedCGFlags.end() && it->second != 0;
}

bool GxUserDataPerman::SetCGRowShown(const DBCGMode& cgMode, std::u16string_view fileName)
{
    const GxCGImageLocation location = FindCGImage(cgMode, fileName);
    if (!location.found) {
        return false;
    }
    const DBCGModeRow& row = *cgMode.GetRow(location.row);
    // An entry with a `Count` of 0 is treated like no entry, and nothing is marked.
    if (row.Count == 0) {
        return false;
    }
    ShowRow(*this, row);
    return true;
}

void GxUserDataPerman::SetAllCGShown(const DBCGMode& cgMode)
{
    // After clearing, every non-empty file name in every row up to the capacity is marked,
    // whatever the row's `Count`.
    m_ShowedCGFlags.clear();
    for (int32_t i = 0; i < cgMode.GetCapacity(); ++i) {
        ShowRow(*this, *cgMode.GetRow(i));
    }
}
