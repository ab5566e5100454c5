// Moving through a script's token lines: the token at a position, stepping,
// the next line with tokens, scans for a token type and the checks that a
// position taken from an image or a save lies inside its script.
#pragma once

#include <cstdint>
#include <optional>

#include "script/GxOvinScript.h"

// The token at `pos`; the end-of-script token for a position past the end
// of a valid line (expressions end there); null for a position outside the
// script.
const GxOvinToken* GxOvinTokenAt(const GxOvinScript& script, const GxOvinRunPos& pos);
// Every statement walks through these, so they are inline.
inline bool GxOvinIsValidLine(const GxOvinScript& script, int32_t line)
{
    return line >= 0 && static_cast<size_t>(line) < script.m_Lines.size();
}
// The token at `pos` only when it really exists.
inline const GxOvinToken* GxOvinExistingTokenAt(const GxOvinScript& script, const GxOvinRunPos& pos)
{
    if (!GxOvinIsValidLine(script, pos.m_Line) || pos.m_Pos < 0) {
        return nullptr;
    }
    const auto& tokens = script.m_Lines[pos.m_Line].m_Tokens;
    return static_cast<size_t>(pos.m_Pos) < tokens.size() ? &tokens[pos.m_Pos] : nullptr;
}
// To the next token of the line, or one past the last.
inline void GxOvinStepOver(const GxOvinScript& script, GxOvinRunPos& pos)
{
    if (GxOvinExistingTokenAt(script, pos)) {
        ++pos.m_Pos;
    }
}
// Past the end of a line: token 0 of the next line that has tokens, or the
// end of the script (line = line count, token 0).
inline void GxOvinSkipEmpty(const GxOvinScript& script, GxOvinRunPos& pos)
{
    if (pos.m_Pos < 0) {
        return;
    }
    while (GxOvinIsValidLine(script, pos.m_Line) &&
           static_cast<size_t>(pos.m_Pos) >= script.m_Lines[pos.m_Line].m_Tokens.size()) {
        ++pos.m_Line;
        pos.m_Pos = 0;
    }
}
// The position of the first token of `type` at or after `pos`; the end of
// the script when there is none.
GxOvinRunPos GxOvinScanForward(const GxOvinScript& script, GxOvinRunPos pos, uint16_t type);
// SkipEmpty, then the token there; null at the end of the script or at a
// position outside it.
inline const GxOvinToken* GxOvinNextToken(const GxOvinScript& script, GxOvinRunPos& pos)
{
    GxOvinSkipEmpty(script, pos);
    if (pos.m_Pos < 0 || !GxOvinIsValidLine(script, pos.m_Line)) {
        return nullptr;
    }
    // SkipEmpty leaves a valid line only where a token stands.
    return &script.m_Lines[pos.m_Line].m_Tokens[pos.m_Pos];
}
inline bool GxOvinIsEndOfScript(const GxOvinScript& script, const GxOvinRunPos& pos)
{
    if (pos.m_Pos < 0 || !GxOvinIsValidLine(script, pos.m_Line)) {
        return true;
    }
    const GxOvinToken* token = GxOvinExistingTokenAt(script, pos);
    return token && token->GetType() == TOKEN_END_OF_SCRIPT;
}
// A line inside the script and a token index from 0 to the line's length.
bool GxOvinIsInScript(const GxOvinScript& script, const GxOvinRunPos& pos);
// Position 0 of the "{" at `brace`, when it points at a "}" after it.
std::optional<GxOvinRunPos> GxOvinMatchingBrace(const GxOvinScript& script, const GxOvinRunPos& brace);
