// The compiled form of a script line: its tokens, each with a type, an
// optional integer, an optional text and an optional group of four
// positions that conditional statements use.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "script/GxOvinTokenType.h"

class GxContentReaderBase;
class GxContentWriterBase;
class GxOvinScript;

// A place in a script: index into its lines and into that line's tokens.
class GxOvinRunPos {
public:
    bool SaveContent(GxContentWriterBase& writer) const;
    bool LoadContent(GxContentReaderBase& reader);

    int32_t m_Line = 0;
    int32_t m_Pos = 0;
};

class GxOvinScriptPos : public GxOvinRunPos {
public:
    std::u16string m_ScriptName;
    const GxOvinScript* m_Script = nullptr;  // resolved after loading, not saved
};

class GxOvinToken {
public:
    static constexpr int kPositionCount = 4;

    GxOvinToken() = default;
    GxOvinToken(GxOvinToken&&) noexcept = default;
    GxOvinToken& operator=(GxOvinToken&&) noexcept = default;
    GxOvinToken(const GxOvinToken& other);
    GxOvinToken& operator=(const GxOvinToken& other);

    uint16_t GetType() const { return m_TokenType; }
    uint16_t GetScope() const { return m_TokenScope; }
    void SetType(uint16_t type, uint16_t scope = 0);
    bool HasStr() const { return m_HasStr; }
    const std::u16string& GetStr() const { return m_Str; }
    void SetStr(std::u16string_view text);
    bool HasPositions() const { return m_Positions != nullptr; }
    // Creates the group of positions on first use.
    GxOvinRunPos& Position(int index);
    const GxOvinRunPos* GetPosition(int index) const;

    bool SaveContent(GxContentWriterBase& writer) const;
    bool LoadContent(GxContentReaderBase& reader);

    int64_t m_Int = 0;

private:
    static constexpr uint32_t kHasInt = 1;
    static constexpr uint32_t kHasPositions = 2;
    static constexpr uint32_t kHasStr = 4;

    uint16_t m_TokenType = TOKEN_END_OF_SCRIPT;
    uint16_t m_TokenScope = 0;
    bool m_HasStr = false;
    std::u16string m_Str;
    std::unique_ptr<std::array<GxOvinRunPos, kPositionCount>> m_Positions;
};

class GxOvinScriptStep {
public:
    bool SaveContent(GxContentWriterBase& writer) const;
    bool LoadContent(GxContentReaderBase& reader);

    std::vector<GxOvinToken> m_Tokens;
};
