/*
 * Saves and loads positions, tokens and token lines, and gives tokens a deep copy. A token writes
 * a flags word and its packed type and scope every time, then only the optional parts that the
 * flags mark. LoadContent resets the token and reads the same parts in the same order.
 */
#include "script/GxOvinToken.h"

#include "script/GxOvinContentList.h"

bool GxOvinRunPos::SaveContent(GxContentWriterBase& writer) const
{
    // The line is written before the token index; LoadContent reads them in this order.
    return writer.WriteS32("m_Line", m_Line) && writer.WriteS32("m_Pos", m_Pos);
}

bool GxOvinRunPos::LoadContent(GxContentReaderBase& reader)
{
    m_Line = reader.ReadS32("m_Line");
    m_Pos = reader.ReadS32("m_Pos");
    // Fails on any error the reader has counted, including errors from before these two reads.
    return reader.GetErrorCount() == 0;
}

// The members are default-initialized first, then the copy assignment fills them.
GxOvinToken::GxOvinToken(const GxOvinToken& other)
{
    *this = other;
}

GxOvinToken& GxOvinToken::operator=(const GxOvinToken& other)
{
    if (this != &other) {
        m_Int = other.m_Int;
        m_TokenType = other.m_TokenType;
        m_TokenScope = other.m_TokenScope;
        m_HasStr = other.m_HasStr;
        m_Str = other.m_Str;
        // Deep copy: each token owns its own group of positions, so changing one token's positions
        // leaves the other token unchanged; a missing group stays null.
        m_Positions = other.m_Positions ? std::make_unique<std::array<GxOvinRunPos, kPositionCount>>(*other.m_Positions)
                                        : nullptr;
    }
    return *this;
}

void GxOvinToken::SetType(uint16_t type, uint16_t scope)
{
    m_TokenType = type;
    m_TokenScope = scope;
}

void GxOvinToken::SetStr(std::u16string_view text)
{
    m_Str = text;
    m_HasStr = true;
}

GxOvinRunPos& GxOvinToken::Position(int index)
{
    if (!m_Positions) {
        m_Positions = std::make_unique<std::array<GxOvinRunPos, kPositionCount>>();
    }
    // The index is not checked here, unlike in GetPosition, so callers must keep it from 0 to 3.
    return (*m_Positions)[index];
}

const GxOvinRunPos* GxOvinToken::GetPosition(int index) const
{
    return m_Positions && index >= 0 && index < kPositionCount ? &(*m_Positions)[index] : nullptr;
}

bool GxOvinToken::SaveContent(GxContentWriterBase& writer) const
{
    // The integer counts as present only when it is non-zero. Example: a token with m_Int 0,
    // positions and a string gets flags 2|4 = 6; the zero is not written and loads back as the
    // default 0.
    const uint32_t flags = (m_Int != 0 ? kHasInt : 0) | (m_Positions ? kHasPositions : 0) | (m_HasStr ? kHasStr : 0);
    bool ok = writer.WriteBit32("m_Flags", flags) &&
              writer.WriteU32("m_TokenTypeAndScope", m_TokenType + (uint32_t{m_TokenScope} << 16));
    if (flags & kHasInt) {
        ok = ok && writer.WriteS64("m_Int", m_Int);
    }
    if (flags & kHasPositions) {
        // All four positions are written, including any that were never set.
        for (const GxOvinRunPos& position : *m_Positions) {
            ok = ok && position.SaveContent(writer);
        }
    }
    if (flags & kHasStr) {
        ok = ok && writer.WriteString("m_Str", std::u16string_view(m_Str));
    }
    return ok;
}

bool GxOvinToken::LoadContent(GxContentReaderBase& reader)
{
    *this = GxOvinToken();
    const uint32_t flags = reader.ReadBit32("m_Flags");
    const uint32_t typeAndScope = reader.ReadU32("m_TokenTypeAndScope");
    SetType(static_cast<uint16_t>(typeAndScope), static_cast<uint16_t>(typeAndScope >> 16));
    if (flags & kHasInt) {
        m_Int = reader.ReadS64("m_Int");
    }
    if (flags & kHasPositions) {
        for (int i = 0; i < kPositionCount; ++i) {
            // Position creates the group; the result of each read is ignored, and a failure shows
            // up in the final error count.
            Position(i).LoadContent(reader);
        }
    }
    if (flags & kHasStr) {
        SetStr(reader.ReadWideString("m_Str"));
    }
    return reader.GetErrorCount() == 0;
}

bool GxOvinScriptStep::SaveContent(GxContentWriterBase& writer) const
{
    return GxOvinSaveList(writer, "m_Tokens", m_Tokens,
                          [&](const GxOvinToken& token) { return token.SaveContent(writer); });
}

bool GxOvinScriptStep::LoadContent(GxContentReaderBase& reader)
{
    m_Tokens.clear();
    // 2 matches the two values that every token record always holds: the flags and the packed type
    // and scope.
    return GxOvinLoadList(
        reader, "m_Tokens", 2, [&](uint32_t count) { m_Tokens.resize(count); },
        [&](uint32_t i) { return m_Tokens[i].LoadContent(reader); });
}
