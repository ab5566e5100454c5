/*
 * Splits one code line into GxOvinToken lexemes, each with a 1-based column. Lex resets m_Text,
 * m_Pos and m_Out, then dispatches on the current character to the Lex helpers, which advance
 * m_Pos and Push tokens; the result is moved out, so one lexer can serve line after line. Words
 * are classified against the keyword table, then the builtins and defines of GxZdvNames. Problems
 * go to the ErrorSink with a column and hint, and lexing goes on, except after a failed
 * here-document, which ends the line. The edit-distance helpers feed "did you mean" hints.
 */
#include "GxZdvLexer.h"

#include <algorithm>
#include <bit>

#include "base/GxString.h"
#include "script/GxOvinCompiler.h"

namespace {

struct Keyword {
    std::u16string_view text;
    uint16_t type;
};

constexpr Keyword kKeywords[] = {
    {u"IF", TOKEN_IF},         {u"ELSE", TOKEN_ELSE},       {u"WHILE", TOKEN_WHILE},
    {u"FOR", TOKEN_FOR},       {u"DO", TOKEN_DO},           {u"CONTINUE", TOKEN_CONTINUE},
    {u"BREAK", TOKEN_BREAK},   {u"NULL", TOKEN_NULL},       {u"ARRAY", TOKEN_ARRAY},
    {u"LOCAL", TOKEN_LOCAL_DECLARATION}, {u"STATIC", TOKEN_STATIC}, {u"GLOBAL", TOKEN_GLOBAL},
    {u"EXTERN", TOKEN_EXTERN}, {u"NOSAVE", TOKEN_NOSAVE},   {u"INGAME", TOKEN_INGAME},
    {u"PERMAN", TOKEN_PERMAN}, {u"DEFINE", TOKEN_DEFINE},   {u"BUILTIN", TOKEN_BUILTIN_DECLARATION},
    {u"BREAKPOINT", TOKEN_BREAKPOINT},
};

// Longest first, so that "<<=" never splits wrongly.
struct Operator {
    std::u16string_view text;
    uint16_t type;
};

// The first prefix match wins, so two-character operators come before their one-character
// prefixes. "+", "-", "++" and "--" are decided in LexOperator before this table, and "<<<" in
// Lex.
constexpr Operator kOperators[] = {
    {u"==", TOKEN_EQUAL},       {u"!=", TOKEN_NOT_EQUAL},       {u">=", TOKEN_GREATER_EQUAL},
    {u"<=", TOKEN_LESS_EQUAL},  {u"<<", TOKEN_SHIFT_LEFT},      {u">>", TOKEN_SHIFT_RIGHT},
    {u"&&", TOKEN_LOGICAL_AND}, {u"||", TOKEN_LOGICAL_OR},      {u"+=", TOKEN_ADD_ASSIGN},
    {u":=", TOKEN_CONCAT_ASSIGN}, {u"-=", TOKEN_SUBTRACT_ASSIGN}, {u"*=", TOKEN_MULTIPLY_ASSIGN},
    {u"/=", TOKEN_DIVIDE_ASSIGN}, {u"%=", TOKEN_MODULO_ASSIGN},  {u"&=", TOKEN_AND_ASSIGN},
    {u"|=", TOKEN_OR_ASSIGN},   {u"^=", TOKEN_XOR_ASSIGN},      {u";", TOKEN_SEMICOLON},
    {u",", TOKEN_COMMA},        {u"{", TOKEN_OPEN_BRACE},       {u"}", TOKEN_CLOSE_BRACE},
    {u"[", TOKEN_OPEN_BRACKET}, {u"]", TOKEN_CLOSE_BRACKET},    {u"(", TOKEN_OPEN_PAREN},
    {u")", TOKEN_CLOSE_PAREN},  {u">", TOKEN_GREATER},          {u"<", TOKEN_LESS},
    {u":", TOKEN_CONCAT},       {u"*", TOKEN_MULTIPLY},         {u"/", TOKEN_DIVIDE},
    {u"%", TOKEN_MODULO},       {u"&", TOKEN_BIT_AND},          {u"|", TOKEN_BIT_OR},
    {u"^", TOKEN_BIT_XOR},      {u"~", TOKEN_COMPLEMENT},       {u"!", TOKEN_NOT},
    {u"=", TOKEN_ASSIGN},       {u"?", TOKEN_QUESTION},
};

// Without withText no string is set. m_Int holds an integer, a builtin index or the bits of a
// double, depending on the type.
GxOvinToken MakeToken(uint16_t type, int64_t value = 0, std::u16string_view text = {}, bool withText = false)
{
    GxOvinToken token;
    token.SetType(type);
    token.m_Int = value;
    if (withText) {
        token.SetStr(text);
    }
    return token;
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Levenshtein distance kept in one row: row[j] holds the previous row's value until overwritten,
// and diagonal carries the old row[j - 1]. Example: "jmp" against "jump" gives 1, for one inserted
// "u".
size_t EditDistance(std::u16string_view a, std::u16string_view b)
{
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

// Every character from 0x80 up counts, such as kana and kanji, except the ranges listed. "." is a
// word character, so "sp.show" lexes as one word.
bool GxZdvIsWordChar(char16_t c)
{
    if (c >= 0x80) {
        // Full-width brackets and punctuation end a word like their ASCII forms.
        return !(c >= 0x3000 && c <= 0x303F) && !(c >= 0xFF01 && c <= 0xFF0F) && !(c >= 0xFF1A && c <= 0xFF20);
    }
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || IsDigit(c) || c == u'_' || c == u'.';
}

// Names are compared ASCII-case-folded, and the candidate is returned as spelled. The limit is 1
// edit for names under 5 characters, else 2. bestDistance starts one above the limit, and only a
// strictly smaller distance replaces the best, so the first of equal candidates wins. Example:
// "JMP" folds to "jmp", which is 1 edit from "jump" and under 5 long, so "jump" is returned. An
// exact match (distance 0) is returned as well.
std::optional<std::u16string> GxZdvNearestName(std::u16string_view name, const std::vector<std::u16string>& names)
{
    const std::u16string folded = GxFoldAsciiLower(name);
    std::optional<std::u16string> best;
    size_t bestDistance = (name.size() < 5 ? 1 : 2) + 1;
    for (const std::u16string& candidate : names) {
        const size_t distance = EditDistance(folded, GxFoldAsciiLower(candidate));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

GxZdvLexer::GxZdvLexer(const GxZdvNames& names, ErrorSink errors, HeredocReader heredoc)
    : m_Names(names), m_Errors(std::move(errors)), m_Heredoc(std::move(heredoc))
{
}

// Past the end it yields '\0', so lookahead never reads outside m_Text.
char16_t GxZdvLexer::Peek(size_t ahead) const
{
    return m_Pos + ahead < m_Text.size() ? m_Text[m_Pos + ahead] : u'\0';
}

void GxZdvLexer::Push(GxOvinToken token, int column)
{
    m_Out.push_back({std::move(token), column});
}

// True when the last token closes a term, so a following "+" or "-" is binary and "&$" is the
// operator "&" rather than a reference.
bool GxZdvLexer::PreviousEndsTerm() const
{
    if (m_Out.empty()) {
        return false;
    }
    // A builtin or word before an operator makes it binary, so the engine's
    // compiler reports the misuse instead of a silent unary operator.
    const uint16_t type = m_Out.back().token.GetType();
    return GxOvinTokenEndsTerm(type) || type == TOKEN_BUILTIN || type == TOKEN_UNKNOWN_WORD;
}

std::vector<GxZdvLexeme> GxZdvLexer::Lex(std::u16string_view text, int firstColumn)
{
    m_Text = text;
    m_Pos = 0;
    m_FirstColumn = firstColumn;
    m_Out.clear();
    while (m_Pos < m_Text.size()) {
        const char16_t c = Peek();
        // The full-width space counts as a blank.
        if (c == u' ' || c == u'\t' || c == u'\u3000') {
            ++m_Pos;
        } else if (c == u'/' && Peek(1) == u'/') {
            break;
        } else if (c == u'$') {
            LexVariable(false);
        } else if (c == u'&' && Peek(1) == u'$' && !PreviousEndsTerm()) {
            ++m_Pos;
            LexVariable(true);
        } else if (IsDigit(c)) {
            LexNumber();
        } else if (c == u'"') {
            LexString();
        } else if (c == u'<' && Peek(1) == u'<' && Peek(2) == u'<') {
            // A failed here-document has been reported; the rest of this line is not lexed.
            if (!LexHeredoc()) {
                break;
            }
        } else if (GxZdvIsWordChar(c)) {
            const size_t start = m_Pos;
            while (m_Pos < m_Text.size() && GxZdvIsWordChar(Peek())) {
                ++m_Pos;
            }
            // Blanks are skipped to see whether "(" follows, so "foo (1)" still counts as a call
            // for LexWord.
            size_t next = m_Pos;
            while (next < m_Text.size() && (m_Text[next] == u' ' || m_Text[next] == u'\t')) {
                ++next;
            }
            const bool paren = next < m_Text.size() && m_Text[next] == u'(';
            LexWord(m_Text.substr(start, m_Pos - start), m_FirstColumn + static_cast<int>(start), paren);
        } else {
            LexOperator();
        }
    }
    // m_Out is left moved-from; the next Lex clears it before use.
    return std::move(m_Out);
}

// Order decides the kind: keywords first (exact, case-sensitive), then builtins, then defines. A
// define's stored literal token replaces the word, so after "DEFINE MAX = 3" a later MAX lexes as
// the integer 3.
void GxZdvLexer::LexWord(std::u16string_view word, int column, bool followedByParen)
{
    for (const Keyword& keyword : kKeywords) {
        if (keyword.text == word) {
            Push(MakeToken(keyword.type), column);
            return;
        }
    }
    if (const auto builtin = m_Names.builtins.find(word); builtin != m_Names.builtins.end()) {
        Push(MakeToken(TOKEN_BUILTIN, builtin->second, word, true), column);
        return;
    }
    if (const auto define = m_Names.defines.find(word); define != m_Names.defines.end()) {
        Push(define->second, column);
        return;
    }
    if (!followedByParen && !m_Out.empty() && m_Out.back().token.GetType() == TOKEN_BUILTIN_DECLARATION) {
        // The name a BUILTIN declaration introduces.
        Push(MakeToken(TOKEN_UNKNOWN_WORD, 0, word, true), column);
        return;
    }
    // No error is reported for a word followed by "(", which CompileStatements handles as a
    // character command, nor for the name in "DEFINE name". Either way the word is still pushed as
    // TOKEN_UNKNOWN_WORD.
    if (!followedByParen && !(m_Out.size() == 1 && m_Out[0].token.GetType() == TOKEN_DEFINE)) {
        std::vector<std::u16string> candidates;
        for (const auto& [name, index] : m_Names.builtins) {
            candidates.push_back(name);
        }
        for (const Keyword& keyword : kKeywords) {
            candidates.emplace_back(keyword.text);
        }
        const std::optional<std::u16string> near = GxZdvNearestName(word, candidates);
        std::string hint;
        if (near) {
            hint = "did you mean '" + GxUtf16ToUtf8(*near) + "'?";
        } else if (m_Out.empty()) {
            hint = "a character command takes its arguments in parentheses: " + GxUtf16ToUtf8(word) + "(...)";
        }
        m_Errors(column, "unknown word '" + GxUtf16ToUtf8(word) + "'", hint);
    }
    Push(MakeToken(TOKEN_UNKNOWN_WORD, 0, word, true), column);
}

void GxZdvLexer::LexNumber()
{
    const int column = Column();
    const size_t start = m_Pos;
    // Hex digits are accumulated by hand. Having no digits or more than 16 is an error, yet a
    // token is still pushed.
    if (Peek() == u'0' && (Peek(1) == u'x' || Peek(1) == u'X')) {
        m_Pos += 2;
        uint64_t value = 0;
        size_t digits = 0;
        // isxdigit is only given ASCII characters; anything else becomes 0 and ends the number.
        for (char16_t c = Peek(); std::isxdigit(c < 0x80 ? static_cast<int>(c) : 0); c = Peek()) {
            // c | 0x20 lowers 'A'-'F' to 'a'-'f'; "0xFF" gives 255.
            value = value * 16 + static_cast<uint64_t>(IsDigit(c) ? c - u'0' : (c | 0x20) - u'a' + 10);
            ++digits;
            ++m_Pos;
        }
        if (digits == 0 || digits > 16) {
            m_Errors(column, "invalid hexadecimal number", "");
        }
        // The 64-bit pattern is kept, so 0xFFFFFFFFFFFFFFFF becomes -1.
        Push(MakeToken(TOKEN_INT, static_cast<int64_t>(value)), column);
        return;
    }
    while (IsDigit(Peek())) {
        ++m_Pos;
    }
    bool isFloat = false;
    // A fraction needs a digit after ".". In "1.x", the number is 1 and ".x" is lexed next as a
    // word.
    if (Peek() == u'.' && IsDigit(Peek(1))) {
        isFloat = true;
        for (++m_Pos; IsDigit(Peek()); ++m_Pos) {
        }
    }
    // An exponent needs a digit, optionally after one sign. "2e5" and "2e-5" are floats, while in
    // "2e" the "e" is left to become a word. m_Pos += 2 steps over the "e" and either the sign or
    // the first digit.
    if ((Peek() == u'e' || Peek() == u'E') && (IsDigit(Peek(1)) || ((Peek(1) == u'+' || Peek(1) == u'-') && IsDigit(Peek(2))))) {
        isFloat = true;
        m_Pos += 2;
        while (IsDigit(Peek())) {
            ++m_Pos;
        }
    }
    const std::string digits = GxUtf16ToUtf8(m_Text.substr(start, m_Pos - start));
    if (isFloat) {
        // A float travels as the bit pattern of the double in m_Int; readers bit_cast it back.
        Push(MakeToken(TOKEN_FLOAT, std::bit_cast<int64_t>(std::strtod(digits.c_str(), nullptr))), column);
        return;
    }
    // errno is cleared first so a stale ERANGE from an earlier call is not taken for overflow.
    errno = 0;
    const unsigned long long value = std::strtoull(digits.c_str(), nullptr, 10);
    // Values above INT64_MAX are reported, but a token is still pushed.
    if (errno == ERANGE || value > static_cast<unsigned long long>(INT64_MAX)) {
        m_Errors(column, "integer too large (the largest is 9223372036854775807)", "");
    }
    Push(MakeToken(TOKEN_INT, static_cast<int64_t>(value)), column);
}

void GxZdvLexer::LexString()
{
    const int column = Column();
    std::u16string text;
    for (++m_Pos; m_Pos < m_Text.size() && Peek() != u'"'; ++m_Pos) {
        char16_t c = Peek();
        if (c == u'\\' && m_Pos + 1 < m_Text.size()) {
            ++m_Pos;
            c = Peek();
            c = c == u'n' ? u'\n' : (c == u't' ? u'\t' : c);
        }
        text += c;
    }
    // An unclosed string is reported, yet its text so far is still pushed. m_Pos then steps one
    // past the end, which ends the loop in Lex.
    if (m_Pos >= m_Text.size()) {
        m_Errors(column, "missing closing '\"'", "a string ends on the line it starts; use a here-document (<<<TAG) for several lines");
    }
    ++m_Pos;
    Push(MakeToken(TOKEN_STRING, 0, text, true), column);
}

void GxZdvLexer::LexVariable(bool reference)
{
    // For a reference, the column moves back one to cover the "&" that Lex already stepped over.
    const int column = Column() - (reference ? 1 : 0);
    const size_t start = ++m_Pos;
    // The name stops at ".", though "." is a word character elsewhere.
    while (m_Pos < m_Text.size() && GxZdvIsWordChar(Peek()) && Peek() != u'.') {
        ++m_Pos;
    }
    const std::u16string_view name = m_Text.substr(start, m_Pos - start);
    if (name.empty()) {
        m_Errors(column, "'$' must be followed by a variable name", "");
    }
    // Only a "[" right after the name, with no blank, makes an array variable.
    const bool array = Peek() == u'[';
    const uint16_t type = reference ? (array ? TOKEN_REF_ARRAY_VARIABLE : TOKEN_REF_VARIABLE)
                                    : (array ? TOKEN_ARRAY_VARIABLE : TOKEN_VARIABLE);
    Push(MakeToken(type, 0, name, true), column);
}

bool GxZdvLexer::LexHeredoc()
{
    const int column = Column();
    // Steps over "<<<"; the tag is the word that follows.
    m_Pos += 3;
    const size_t start = m_Pos;
    while (m_Pos < m_Text.size() && GxZdvIsWordChar(Peek())) {
        ++m_Pos;
    }
    const std::u16string_view tag = m_Text.substr(start, m_Pos - start);
    if (tag.empty()) {
        m_Errors(column, "'<<<' must be followed by the word that ends the here-document", "");
        return false;
    }
    // The reader decides how later lines are found and consumed; the lexer only receives their
    // joined text, as a string token.
    const std::optional<std::u16string> text = m_Heredoc(tag);
    if (!text) {
        m_Errors(column, "here-document never ends: no line '" + GxUtf16ToUtf8(tag) + "' follows", "");
        return false;
    }
    Push(MakeToken(TOKEN_STRING, 0, *text, true), column);
    return true;
}

void GxZdvLexer::LexOperator()
{
    const int column = Column();
    const char16_t c = Peek();
    if ((c == u'+' || c == u'-') && Peek(1) == c) {
        // ++ and -- are postfix only after a plain variable or "]". "$i++" and "$a[1]++" are
        // postfix, while after ")" or at line start they are prefix.
        const bool postfix = !m_Out.empty() && (m_Out.back().token.GetType() == TOKEN_VARIABLE ||
                                                m_Out.back().token.GetType() == TOKEN_CLOSE_BRACKET);
        const uint16_t type = c == u'+' ? (postfix ? TOKEN_POST_INCREMENT : TOKEN_PRE_INCREMENT)
                                        : (postfix ? TOKEN_POST_DECREMENT : TOKEN_PRE_DECREMENT);
        m_Pos += 2;
        Push(MakeToken(type), column);
        return;
    }
    // A lone + or - is binary after a term and unary otherwise. In "$a - 1" it is TOKEN_MINUS, and
    // in "(-1" it is TOKEN_UNARY_MINUS. "+=" and "-=" fall through to the table.
    if ((c == u'+' || c == u'-') && Peek(1) != u'=') {
        const bool binary = PreviousEndsTerm();
        ++m_Pos;
        Push(MakeToken(c == u'+' ? (binary ? TOKEN_PLUS : TOKEN_UNARY_PLUS) : (binary ? TOKEN_MINUS : TOKEN_UNARY_MINUS)),
             column);
        return;
    }
    for (const Operator& op : kOperators) {
        if (m_Text.substr(m_Pos).starts_with(op.text)) {
            m_Pos += op.text.size();
            Push(MakeToken(op.type), column);
            return;
        }
    }
    // An unknown character is reported and skipped, so lexing goes on.
    m_Errors(column, "unexpected character '" + GxUtf16ToUtf8(std::u16string(1, c)) + "'", "");
    ++m_Pos;
}
