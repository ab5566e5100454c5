// What the save and load screens show of a saved game without loading it:
// the first values of the file, read on their own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct GameDataSummary {
    // The file was found and its header was valid.
    bool m_Exists = false;
    std::u16string m_SaveTime;
    std::u16string m_GameDataTitle;
    std::u16string m_RestoreSequence;
    std::u16string m_RestoreSubParam;
    uint32_t m_GameDataOption = 0;
};

// Fills `out` from the saved game at `path` (either form); true when the
// header and the five values read cleanly. `out` starts empty every time.
bool ReadGameDataSummary(std::u16string_view path, GameDataSummary& out);
