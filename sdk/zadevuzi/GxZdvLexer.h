// Splits the code part of a line into engine tokens: variables, numbers,
// strings, keywords, builtin names, words and operators, each with the
// column it starts at.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "script/GxOvinToken.h"

struct GxZdvLexeme {
    GxOvinToken token;
    int column = 0;  // 1-based
};

struct GxZdvNames {
    // Builtin name -> index (prelude and BUILTIN declarations).
    std::map<std::u16string, int64_t, std::less<>> builtins;
    // DEFINE name -> the literal token it stands for.
    std::map<std::u16string, GxOvinToken, std::less<>> defines;
};

class GxZdvLexer {
public:
    using ErrorSink = std::function<void(int column, const std::string& message, const std::string& hint)>;
    // The text of a here-document ending at a line equal to the tag; the
    // lines it spans are consumed. Nothing when the tag never comes.
    using HeredocReader = std::function<std::optional<std::u16string>(std::u16string_view tag)>;

    GxZdvLexer(const GxZdvNames& names, ErrorSink errors, HeredocReader heredoc);

    // `text` is the line after its marker; `firstColumn` its column in the line.
    std::vector<GxZdvLexeme> Lex(std::u16string_view text, int firstColumn);

private:
    void LexWord(std::u16string_view word, int column, bool followedByParen);
    void LexNumber();
    void LexString();
    void LexVariable(bool reference);
    bool LexHeredoc();
    void LexOperator();
    void Push(GxOvinToken token, int column);
    bool PreviousEndsTerm() const;
    char16_t Peek(size_t ahead = 0) const;
    int Column() const { return m_FirstColumn + static_cast<int>(m_Pos); }

    const GxZdvNames& m_Names;
    ErrorSink m_Errors;
    HeredocReader m_Heredoc;
    std::u16string_view m_Text;
    size_t m_Pos = 0;
    int m_FirstColumn = 1;
    std::vector<GxZdvLexeme> m_Out;
};

// A character that may be part of a word (names of builtins, characters,
// variables and labels).
bool GxZdvIsWordChar(char16_t c);
// The closest name within a small edit distance, for "did you mean" hints.
std::optional<std::u16string> GxZdvNearestName(std::u16string_view name, const std::vector<std::u16string>& names);
