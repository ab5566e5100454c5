// What the player has seen and done across every game: read messages, taken
// choices, unlocked replays and CG pictures, and option bits. It survives new
// games and loads; only the player's own files hold it.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class DBCGMode;
class DBRPMode;
class GxPermanentVariables;

// Bits that grow on demand: bit b lives in word b / 32.
class GxPermanBits {
public:
    void Set(uint32_t bit);
    bool Test(uint32_t bit) const;
    std::vector<uint32_t>& Words() { return m_Words; }
    const std::vector<uint32_t>& Words() const { return m_Words; }
    bool operator==(const GxPermanBits&) const = default;

private:
    std::vector<uint32_t> m_Words;
};

class GxUserDataPerman {
public:
    using FlagMap = std::map<std::u16string, GxPermanBits, std::less<>>;

    virtual ~GxUserDataPerman() = default;

    // "permanent.dat" in either form; `variables` (may be null) adds the
    // script variables kept across games. A load that fails (missing file,
    // wrong header, any read error) leaves this object as it was.
    bool Load(std::u16string_view path, GxPermanentVariables* variables);
    bool Save(std::u16string_view path, bool binary, GxPermanentVariables* variables) const;
    bool operator==(const GxUserDataPerman&) const = default;

    // Keyed by script name, indexed by the 1-based line of the statement.
    void SetMessageRead(std::u16string_view key, uint32_t index);
    bool IsMessageRead(std::u16string_view key, uint32_t index) const;
    // Keyed by the choice point's hash, indexed by the choice number.
    void SetMenuSelected(std::u16string_view key, uint32_t index);
    bool IsMenuSelected(std::u16string_view key, uint32_t index) const;

    void PassReplayLabel(std::u16string_view label) { m_PassedReplayLabels.emplace(label); }
    void UnpassReplayLabel(std::u16string_view label);
    bool IsReplayLabelPassed(std::u16string_view label) const;
    // Every non-empty label of the replay table becomes passed, and only those.
    void PassAllReplayLabels(const DBRPMode& replays);

    void SetCGShown(std::u16string_view fileName) { m_ShowedCGFlags.emplace(fileName, 1); }
    bool IsCGShown(std::u16string_view fileName) const;
    // Every picture of the CG entry holding `fileName`; false when no entry
    // holds it (or its entry counts no pictures).
    bool SetCGRowShown(const DBCGMode& cgMode, std::u16string_view fileName);
    void SetAllCGShown(const DBCGMode& cgMode);

    FlagMap m_ReadedMessageFlags;
    FlagMap m_SelectedMenuFlags;
    std::set<std::u16string, std::less<>> m_PassedReplayLabels;
    std::map<std::u16string, int32_t, std::less<>> m_ShowedCGFlags;
    uint32_t m_ExtraOption = 0;
};
