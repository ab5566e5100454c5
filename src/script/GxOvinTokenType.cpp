/*
 * Maps token type numbers to display names through a table indexed by type, with a fallback name
 * for out-of-range types.
 */
#include "script/GxOvinTokenType.h"

namespace {

constexpr const char16_t* kUnknownToken = u"**不明トークン**";

constexpr const char16_t* kNames[] = {
    u"未定義", u"組み込み関数名", u"不明文字列", u"整数値", u"小数値", u"文字列", u"NULL", u"ラベル宣言",
    u"テキスト", u"変数名", u"配列変数名", u"&変数名", u"&配列変数名", u"ARRAY", u"コマンド開始",
    u"ブレークポイント", u"ヒアドキュメント終端", u"スクリプト終端", u"DEFINE", u"BUILTIN", kUnknownToken,
    u"STATIC", u"GLOBAL", u"EXTERN", u"NOSAVE", u"INGAME", u"PERMAN", u"IF", u"ELSE", u"WHILE", u"FOR", u"DO",
    u"CONTINUE", u"BREAK", u";", u",", u"{", u"}", u"[", u"]", u"(", u")", u"==", u"!=", u">", u">=", u"<", u"<=",
    u"+", u":", u"-", u"*", u"/", u"%", u"単項+", u"単項-", u"&", u"|", u"^", u"~", u"<<", u">>", u"!", u"&&",
    u"||", u"++単項", u"--単項", u"単項++", u"単項--", u"=", u"+=", u":=", u"-=", u"*=", u"/=", u"%=", u"&=",
    u"|=", u"^=", u"?",
};
// Ties the table's length to the last enum value, so adding a type without a name fails to
// compile.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == TOKEN_QUESTION + 1);

} // namespace

const char16_t* GxOvinTokenTypeName(uint32_t type)
{
    // A type above TOKEN_QUESTION gets the unknown name; type 20 maps to the same text through its
    // table entry.
    return type <= TOKEN_QUESTION ? kNames[type] : kUnknownToken;
}
