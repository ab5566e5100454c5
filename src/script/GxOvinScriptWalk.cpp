/*
 * Walks positions through a script's token lines. It returns tokens, orders positions, scans
 * forward for a token type and checks brace links. Reads use the existing-token and skip helpers,
 * so a position outside the script yields null or the end position instead of indexing out of
 * range.
 */
#include "script/GxOvinScriptWalk.h"

namespace {

const GxOvinToken& EndToken()
{
    // A default token has type TOKEN_END_OF_SCRIPT; this shared one stands at every position just
    // past a line's last token.
    static const GxOvinToken token;
    return token;
}

bool IsBefore(const GxOvinRunPos& a, const GxOvinRunPos& b)
{
    // Ordered by line first, then by token index: (2,5) comes before (3,0).
    return a.m_Line < b.m_Line || (a.m_Line == b.m_Line && a.m_Pos < b.m_Pos);
}

} // namespace

const GxOvinToken* GxOvinTokenAt(const GxOvinScript& script, const GxOvinRunPos& pos)
{
    if (!GxOvinIsValidLine(script, pos.m_Line) || pos.m_Pos < 0) {
        return nullptr;
    }
    const GxOvinToken* token = GxOvinExistingTokenAt(script, pos);
    return token ? token : &EndToken();
}

GxOvinRunPos GxOvinScanForward(const GxOvinScript& script, GxOvinRunPos pos, uint16_t type)
{
    // SkipEmpty moves a position past a line's end onto the next line that has tokens; a negative
    // m_Pos leaves the loop at once.
    for (GxOvinSkipEmpty(script, pos); GxOvinIsValidLine(script, pos.m_Line) && pos.m_Pos >= 0;
         GxOvinSkipEmpty(script, pos)) {
        // This index is in range because SkipEmpty leaves a valid line only where a token stands.
        if (script.m_Lines[pos.m_Line].m_Tokens[pos.m_Pos].GetType() == type) {
            return pos;
        }
        ++pos.m_Pos;
    }
    GxOvinRunPos end;
    // The result (line count, 0) matches the end position that SkipEmpty produces.
    end.m_Line = static_cast<int32_t>(script.m_Lines.size());
    return end;
}

bool GxOvinIsInScript(const GxOvinScript& script, const GxOvinRunPos& pos)
{
    return GxOvinIsValidLine(script, pos.m_Line) && pos.m_Pos >= 0 &&
           static_cast<size_t>(pos.m_Pos) <= script.m_Lines[pos.m_Line].m_Tokens.size();
}

std::optional<GxOvinRunPos> GxOvinMatchingBrace(const GxOvinScript& script, const GxOvinRunPos& brace)
{
    const GxOvinToken* open = GxOvinExistingTokenAt(script, brace);
    const GxOvinRunPos* target = open ? open->GetPosition(0) : nullptr;
    // The target must lie strictly after the brace, so a link that points back, or at the brace
    // itself, is rejected.
    if (!target || !IsBefore(brace, *target)) {
        return std::nullopt;
    }
    const GxOvinToken* close = GxOvinExistingTokenAt(script, *target);
    if (!close || close->GetType() != TOKEN_CLOSE_BRACE) {
        return std::nullopt;
    }
    return *target;
}
