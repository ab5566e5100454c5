/*
 * Stores a compiled expression in the [line][token] table, growing the table only as far as the
 * given position needs.
 */
#include "script/GxOvinExpressionCache.h"

void GxOvinExpressionCache::Store(const std::vector<GxOvinScriptStep>& lines, const GxOvinRunPos& start,
                                  GxOvinCompiledExpression compiled)
{
    if (start.m_Line < 0 || static_cast<size_t>(start.m_Line) >= lines.size() || start.m_Pos < 0) {
        return;
    }
    const size_t tokenCount = lines[start.m_Line].m_Tokens.size();
    if (static_cast<size_t>(start.m_Pos) > tokenCount) {
        return;
    }
    if (m_Lines.size() < lines.size()) {
        m_Lines.resize(lines.size());
    }
    auto& row = m_Lines[start.m_Line];
    // The row has one slot more than the token count, so a start equal to the line's length also
    // has a place.
    if (row.size() < tokenCount + 1) {
        row.resize(tokenCount + 1);
    }
    row[start.m_Pos] = std::move(compiled);
}
