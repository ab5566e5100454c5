#include "script/GxOvinScriptWalk.h"

namespace {

const GxOvinToken& EndToken()
{
    static const GxOvinToken token;
    return token;
}

bool IsValidLine(const GxOvinScript& script, int32_t line)
{
    return line >= 0 && static_cast<size_t>(line) < script.m_Lines.size();
}

bool IsBefore(const GxOvinRunPos& a, const GxOvinRunPos& b)
{
    return a.m_Line < b.m_Line || (a.m_Line == b.m_Line && a.m_Pos < b.m_Pos);
}

} // namespace

const GxOvinToken* GxOvinTokenAt(const GxOvinScript& script, const GxOvinRunPos& pos)
{
    if (!IsValidLine(script, pos.m_Line) || pos.m_Pos < 0) {
        return nullptr;
    }
    const GxOvinToken* token = GxOvinExistingTokenAt(script, pos);
    return token ? token : &EndToken();
}

const GxOvinToken* GxOvinExistingTokenAt(const GxOvinScript& script, const GxOvinRunPos& pos)
{
    if (!IsValidLine(script, pos.m_Line) || pos.m_Pos < 0) {
        return nullptr;
    }
    const auto& tokens = script.m_Lines[pos.m_Line].m_Tokens;
    return static_cast<size_t>(pos.m_Pos) < tokens.size() ? &tokens[pos.m_Pos] : nullptr;
}

void GxOvinStepOver(const GxOvinScript& script, GxOvinRunPos& pos)
{
    if (GxOvinExistingTokenAt(script, pos)) {
        ++pos.m_Pos;
    }
}

void GxOvinSkipEmpty(const GxOvinScript& script, GxOvinRunPos& pos)
{
    if (pos.m_Pos < 0) {
        return;
    }
    while (IsValidLine(script, pos.m_Line) &&
           static_cast<size_t>(pos.m_Pos) >= script.m_Lines[pos.m_Line].m_Tokens.size()) {
        ++pos.m_Line;
        pos.m_Pos = 0;
    }
}

GxOvinRunPos GxOvinScanForward(const GxOvinScript& script, GxOvinRunPos pos, uint16_t type)
{
    for (GxOvinSkipEmpty(script, pos); IsValidLine(script, pos.m_Line) && pos.m_Pos >= 0;
         GxOvinSkipEmpty(script, pos)) {
        if (script.m_Lines[pos.m_Line].m_Tokens[pos.m_Pos].GetType() == type) {
            return pos;
        }
        ++pos.m_Pos;
    }
    GxOvinRunPos end;
    end.m_Line = static_cast<int32_t>(script.m_Lines.size());
    return end;
}

bool GxOvinIsEndOfScript(const GxOvinScript& script, const GxOvinRunPos& pos)
{
    if (pos.m_Line < 0 || pos.m_Pos < 0 || !IsValidLine(script, pos.m_Line)) {
        return true;
    }
    const GxOvinToken* token = GxOvinExistingTokenAt(script, pos);
    return token && token->GetType() == TOKEN_END_OF_SCRIPT;
}

bool GxOvinIsInScript(const GxOvinScript& script, const GxOvinRunPos& pos)
{
    return IsValidLine(script, pos.m_Line) && pos.m_Pos >= 0 &&
           static_cast<size_t>(pos.m_Pos) <= script.m_Lines[pos.m_Line].m_Tokens.size();
}

std::optional<GxOvinRunPos> GxOvinMatchingBrace(const GxOvinScript& script, const GxOvinRunPos& brace)
{
    const GxOvinToken* open = GxOvinExistingTokenAt(script, brace);
    const GxOvinRunPos* target = open ? open->GetPosition(0) : nullptr;
    if (!target || !IsBefore(brace, *target)) {
        return std::nullopt;
    }
    const GxOvinToken* close = GxOvinExistingTokenAt(script, *target);
    if (!close || close->GetType() != TOKEN_CLOSE_BRACE) {
        return std::nullopt;
    }
    return *target;
}
