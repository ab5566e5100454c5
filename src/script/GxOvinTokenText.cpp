/*
 * Builds the text that messages show for a token: the type name, or the value of a number literal,
 * followed by the token's string when it has one.
 */
#include "script/GxOvinTokenText.h"

#include <bit>

#include "base/GxFormat.h"
#include "script/GxOvinToken.h"

std::u16string GxOvinDescribeToken(const GxOvinToken& token)
{
    std::u16string text;
    switch (token.GetType()) {
    case TOKEN_INT: text = GxFormatText(u"整数値[%I64d]", token.m_Int); break;
    // The double is rebuilt from m_Int's bits, not converted from the integer.
    case TOKEN_FLOAT: text = GxFormatText(u"小数値[%f]", std::bit_cast<double>(token.m_Int)); break;
    default: text = GxOvinTokenTypeName(token.GetType()); break;
    }
    if (token.HasStr()) {
        text += u" String:";
        text += token.GetStr();
    }
    return text;
}
