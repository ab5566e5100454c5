/*
 * Compiles one source file into a GxOvinScript, adds it to the GxOvin image, and reports each
 * problem as a diagnostic. GxZdvCollectDeclarations reads every "#" line for DEFINE and BUILTIN
 * declarations, filling GxZdvNames and the image; GxZdvCompileScript takes those names and runs a
 * ScriptBuilder. Build sends each line to text, label, block or code handling. Code is lexed,
 * stored as tokens behind a command-start token, and checked by running the engine's own
 * expression compiler over those stored tokens. IF and ELSE braces wait on a stack until "}"
 * patches their jump positions. Here-documents advance m_SkipTo past the lines they consume, and
 * label uses go into labelUses for GxZdvCheckLabelUses.
 */
#include "GxZdvScriptCompiler.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "base/GxString.h"
#include "script/GxOvinBuiltinRanges.h"
#include "script/GxOvinCharacterCommand.h"
#include "script/GxOvinCompiler.h"
#include "script/GxOvinScriptWalk.h"

namespace {

// Branch kinds are written into the "}" token's value, so it records whether it closed an IF
// branch or an ELSE branch.
constexpr int kBranchOfIf = 3;
constexpr int kBranchOfElse = 4;

// Keeps the first error the engine's expression compiler reports.
class GxZdvCheckOvin : public GxOvin {
public:
    void Error(std::u16string_view, int32_t, const std::u16string& message) override
    {
        if (m_Message.empty()) {
            m_Message = message;
        }
    }
    std::u16string m_Message;
};

// Includes '\r', so lines with CRLF endings trim cleanly, and the full-width space.
bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\u3000' || c == u'\r';
}

std::u16string_view Trim(std::u16string_view text)
{
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string Utf8(std::u16string_view text)
{
    return GxUtf16ToUtf8(text);
}

GxOvinToken MakeToken(uint16_t type, int64_t value = 0)
{
    GxOvinToken token;
    token.SetType(type);
    token.m_Int = value;
    return token;
}

// Where an expression failed: a word the compiler does not know, called.
bool IsCallOfUnknownWord(const std::vector<GxZdvLexeme>& lexemes, size_t at)
{
    return at + 1 < lexemes.size() && lexemes[at].token.GetType() == TOKEN_UNKNOWN_WORD &&
           lexemes[at + 1].token.GetType() == TOKEN_OPEN_PAREN;
}

// Storage picks the base, and lifetime adds 0 for PERMAN, 1 for INGAME and 2 for NOSAVE. STATIC
// INGAME gives SCOPE_STATIC_PERMAN + 1.
int ScopeCode(uint16_t storage, uint16_t lifetime)
{
    const int base = storage == TOKEN_STATIC ? SCOPE_STATIC_PERMAN
                                             : (storage == TOKEN_GLOBAL ? SCOPE_GLOBAL_PERMAN : SCOPE_EXTERN_PERMAN);
    return base + (lifetime == TOKEN_PERMAN ? 0 : (lifetime == TOKEN_INGAME ? 1 : 2));
}

bool IsLifetime(uint16_t type)
{
    return type == TOKEN_PERMAN || type == TOKEN_INGAME || type == TOKEN_NOSAVE;
}

// Builds one script. m_Script is owned here until Build hands it to the image. The referenced
// source, names, options, image, diagnostics and label uses must outlive the builder.
class ScriptBuilder {
public:
    ScriptBuilder(const GxZdvSource& source, const GxZdvNames& names, const GxZdvOptions& options, GxOvin& image,
                  GxZdvDiagnostics& diagnostics, std::vector<GxZdvLabelUse>& labelUses)
        : m_Source(source), m_Names(names), m_Options(options), m_Image(image), m_Diagnostics(diagnostics),
          m_LabelUses(labelUses)
    {
        m_Script = std::make_unique<GxOvinScript>(&image);
        m_Script->m_ScriptName = source.scriptName;
        // There is one script line per source line, so source line numbers index tokens directly,
        // and blank lines keep no tokens.
        m_Script->m_Lines.resize(source.lines.size());
    }

    void Build();

private:
    // pos is the "{" token, as line and token index, whose Position(0) receives the matching "}";
    // line and column are for the unclosed-brace error.
    struct OpenBrace {
        GxOvinRunPos pos;
        int kind;
        int line;
        int column;
    };
    // An open "text" or "stand" block and the code word that closes it.
    struct Block {
        std::u16string endWord;
        int line;
    };

    void Fail(int line, int column, const std::string& message, const std::string& hint = "");
    void Warn(int line, int column, const std::string& message);
    void CompileLine(int line);
    void CompileBlockLine(int line, std::u16string_view trimmed, int column);
    void CompileText(int line, std::u16string_view text, int column);
    void CompileLabel(int line, std::u16string_view name, int column);
    void CompileCode(int line, std::u16string_view code, int column);
    void CompileStatements(int line, const std::vector<GxZdvLexeme>& lexemes);
    void CompileDeclaration(int line, const std::vector<GxZdvLexeme>& lexemes);
    // A word without "." that is close to a builtin name is more likely a
    // typing mistake than a character.
    void WarnIfMisspelledBuiltin(int line, const GxZdvLexeme& lexeme);
    std::optional<GxOvinVariable> Literal(const std::vector<GxZdvLexeme>& lexemes, size_t& k);
    // Index (in lexemes) where a checked expression ended; nothing on error.
    // `character`: the statement at `start` is that character command.
    std::optional<size_t> CheckExpression(int line, const std::vector<GxZdvLexeme>& lexemes, size_t start,
                                          const GxOvinCharacterWord* character = nullptr);
    // A call of a name that is no builtin, inside an expression (a statement
    // that begins with one is a character command).
    void UnknownBuiltin(int line, const GxZdvLexeme& lexeme);
    // The fix for a character command whose builtin is not declared: a
    // builtin the whole word nearly names, or a near command after the dot.
    std::string CharacterCommandHint(std::u16string_view word, const GxOvinCharacterWord& character) const;
    // IF ( condition ) {: the index after "{", or nothing.
    std::optional<size_t> CompileCondition(int line, const std::vector<GxZdvLexeme>& lexemes, size_t keyword,
                                           int kind);
    std::optional<std::u16string> ReadHeredoc(int line, std::u16string_view tag);
    int ColumnOf(const std::vector<GxZdvLexeme>& lexemes, size_t k, int line) const;
    std::vector<GxOvinToken>& Tokens(int line) { return m_Script->m_Lines[line].m_Tokens; }

    const GxZdvSource& m_Source;
    const GxZdvNames& m_Names;
    const GxZdvOptions& m_Options;
    GxOvin& m_Image;
    GxZdvDiagnostics& m_Diagnostics;
    std::vector<GxZdvLabelUse>& m_LabelUses;
    std::unique_ptr<GxOvinScript> m_Script;
    std::vector<OpenBrace> m_Braces;
    std::optional<Block> m_Block;
    int m_Line = 0;
    // Lines before this index were consumed by a here-document; Build skips them.
    int m_SkipTo = 0;
};

// Lines are held 0-based and reported 1-based. The diagnostic keeps the whole raw source line for
// the caret display.
void ScriptBuilder::Fail(int line, int column, const std::string& message, const std::string& hint)
{
    m_Diagnostics.Add({true, m_Source.displayPath, line + 1, column, message, m_Source.lines[line], hint});
}

void ScriptBuilder::Warn(int line, int column, const std::string& message)
{
    m_Diagnostics.Add({false, m_Source.displayPath, line + 1, column, message, m_Source.lines[line], std::string()});
}

void ScriptBuilder::Build()
{
    const int count = static_cast<int>(m_Source.lines.size());
    for (m_Line = 0; m_Line < count; ++m_Line) {
        // Lines a here-document consumed are skipped.
        if (m_Line >= m_SkipTo) {
            CompileLine(m_Line);
        }
    }
    // Braces still open at the end are reported at their "{", in the order they were opened.
    for (const OpenBrace& brace : m_Braces) {
        Fail(brace.line, brace.column, "'{' is never closed", "close the branch with '# }'");
    }
    // A block still open is reported at the line where it started, column 1.
    if (m_Block) {
        Fail(m_Block->line, 1, "block never ends: '# " + Utf8(m_Block->endWord) + "' is missing");
    }
    // A source with no lines still needs one line to carry the end-of-script token.
    if (m_Script->m_Lines.empty()) {
        m_Script->m_Lines.emplace_back();
    }
    m_Script->m_Lines.back().m_Tokens.push_back(MakeToken(TOKEN_END_OF_SCRIPT));
    // AddScript refuses a second script of the same name; the error points at the first line.
    if (!m_Image.AddScript(std::move(m_Script))) {
        Fail(0, 1, "two scripts have the name '" + Utf8(m_Source.scriptName) + "'");
    }
}

void ScriptBuilder::CompileLine(int line)
{
    // The marker is the first non-blank character: "#" for code, "*" for a label, "\" for forced
    // text, anything else for text. A marker's handler gets the column just after it.
    const std::u16string& raw = m_Source.lines[line];
    size_t first = 0;
    while (first < raw.size() && IsBlank(raw[first])) {
        ++first;
    }
    const std::u16string_view rest = Trim(std::u16string_view(raw).substr(first));
    const int column = static_cast<int>(first) + 1;
    // Inside a block, every line goes to CompileBlockLine, even one starting with "*".
    if (m_Block) {
        CompileBlockLine(line, rest, column);
        return;
    }
    if (rest.empty() || rest.starts_with(u"//")) {
        return;
    }
    switch (rest.front()) {
    case u'#': CompileCode(line, rest.substr(1), column + 1); return;
    // The label name ends at "//". With no comment, find returns npos, and npos - 1 still exceeds
    // the length, so substr takes the rest.
    case u'*': CompileLabel(line, Trim(rest.substr(1, rest.find(u"//") - 1)), column + 1); return;
    // A leading "\" lets a message begin with "#", "*" or "//".
    case u'\\': CompileText(line, rest.substr(1), column + 1); return;
    default: CompileText(line, rest, column); return;
    }
}

void ScriptBuilder::CompileText(int line, std::u16string_view text, int column)
{
    // With messageCheck on, warnings are given for a text line starting with "$" and for unequal
    // counts of the full-width bracket pairs. Only counts are compared, so bracket order is not
    // checked.
    if (m_Options.messageCheck) {
        if (text.starts_with(u'$')) {
            Warn(line, column, "this line is shown as text; code lines begin with '#'");
        }
        const auto count = [&](char16_t c) { return std::count(text.begin(), text.end(), c); };
        if (count(u'「') != count(u'」') || count(u'（') != count(u'）')) {
            Warn(line, column, "unbalanced brackets in a message");
        }
    }
    GxOvinToken token = MakeToken(TOKEN_TEXT);
    token.SetStr(text);
    Tokens(line).push_back(std::move(token));
}

void ScriptBuilder::CompileBlockLine(int line, std::u16string_view trimmed, int column)
{
    // Inside a block, blank and comment lines are skipped, and any "#" line must be exactly the
    // end word.
    if (trimmed.empty() || trimmed.starts_with(u"//")) {
        return;
    }
    if (trimmed.starts_with(u'#')) {
        const std::u16string_view word = Trim(trimmed.substr(1));
        if (word != m_Block->endWord) {
            Fail(line, column, "only '# " + Utf8(m_Block->endWord) + "' may be a code line inside this block",
                 "the block started on line " + std::to_string(m_Block->line + 1));
            return;
        }
        // The end word is stored as a command start plus a builtin token holding the word, and the
        // block closes.
        Tokens(line).push_back(MakeToken(TOKEN_COMMAND_START));
        GxOvinToken end = MakeToken(TOKEN_BUILTIN);
        end.SetStr(word);
        Tokens(line).push_back(std::move(end));
        m_Block.reset();
        return;
    }
    // Other lines in a block are text, with a leading "\" removed.
    CompileText(line, trimmed.starts_with(u'\\') ? trimmed.substr(1) : trimmed, column);
}

void ScriptBuilder::CompileLabel(int line, std::u16string_view name, int column)
{
    // An "@" prefix makes the label local: it goes into this script's map with scope 1, while
    // other labels go into the image with scope 0. The stored name keeps the "@".
    const bool local = name.starts_with(u'@');
    const std::u16string_view word = local ? name.substr(1) : name;
    // The part after an optional "@" must be a non-empty run of word characters, so "*" alone or
    // "*MAIN X" fails.
    if (word.empty() || !std::all_of(word.begin(), word.end(), GxZdvIsWordChar)) {
        Fail(line, column, "a label line is '*' and a name ('*MAIN', or '*@name' for a label of this script)");
        return;
    }
    GxOvinToken token = MakeToken(TOKEN_LABEL);
    token.SetStr(name);
    Tokens(line).push_back(std::move(token));
    GxOvinLabelDefinition label;
    label.m_Name = name;
    // The label points at token 0 of its own line, where its TOKEN_LABEL sits.
    label.m_Pos.m_Line = line;
    label.m_Pos.m_Pos = 0;
    label.m_Pos.m_ScriptName = m_Source.scriptName;
    label.m_Scope = local ? 1 : 0;
    const bool added =
        local ? m_Script->m_pLabelDefine.try_emplace(label.m_Name, label).second : m_Image.AddLabel(label);
    if (!added) {
        // On a duplicate, the earlier definition is looked up for its script and 1-based line.
        const GxOvinLabelDefinition* first = local ? m_Script->FindLabel(name) : m_Image.FindLabel(name);
        Fail(line, column, "label '" + Utf8(name) + "' is defined twice",
             "the first is in " + Utf8(first->m_Pos.m_ScriptName) + " line " + std::to_string(first->m_Pos.m_Line + 1));
    }
}

std::optional<std::u16string> ScriptBuilder::ReadHeredoc(int line, std::u16string_view tag)
{
    std::u16string text;
    for (size_t i = static_cast<size_t>(line) + 1; i < m_Source.lines.size(); ++i) {
        if (Trim(m_Source.lines[i]) == tag) {
            m_SkipTo = static_cast<int>(i) + 1;
            return text;
        }
        if (i > static_cast<size_t>(line) + 1) {
            text += u'\n';
        }
        text += m_Source.lines[i];
    }
    return std::nullopt;
}

void ScriptBuilder::CompileCode(int line, std::u16string_view code, int column)
{
    // The lexer's errors become errors on this line, and its here-documents read the lines below
    // it.
    GxZdvLexer lexer(
        m_Names, [&](int at, const std::string& message, const std::string& hint) { Fail(line, at, message, hint); },
        [&](std::u16string_view tag) { return ReadHeredoc(line, tag); });
    const std::vector<GxZdvLexeme> lexemes = lexer.Lex(code, column);
    // Label uses are gathered before any statement check, so they are recorded even when the line
    // fails to compile.
    GxZdvFindLabelUses(lexemes, {true, m_Source.displayPath, line + 1, column, "", m_Source.lines[line], ""},
                       m_Source.scriptName, m_LabelUses);
    auto& tokens = Tokens(line);
    // The command-start token comes first, so lexeme i is token i + 1 on this line; every token
    // index computed below relies on that offset.
    tokens.push_back(MakeToken(TOKEN_COMMAND_START));
    for (const GxZdvLexeme& lexeme : lexemes) {
        tokens.push_back(lexeme.token);
    }
    if (lexemes.empty()) {
        return;
    }
    const uint16_t first = lexemes[0].token.GetType();
    if (first == TOKEN_DEFINE || first == TOKEN_BUILTIN_DECLARATION) {
        return;  // checked when the declarations were collected
    }
    // A leading storage keyword makes the line a variable declaration.
    if (first == TOKEN_STATIC || first == TOKEN_GLOBAL || first == TOKEN_EXTERN) {
        CompileDeclaration(line, lexemes);
        return;
    }
    CompileStatements(line, lexemes);
}

// Past the last lexeme, the column is one after the raw line's end, for errors about something
// missing.
int ScriptBuilder::ColumnOf(const std::vector<GxZdvLexeme>& lexemes, size_t k, int line) const
{
    return k < lexemes.size() ? lexemes[k].column : static_cast<int>(m_Source.lines[line].size()) + 1;
}

std::optional<size_t> ScriptBuilder::CheckExpression(int line, const std::vector<GxZdvLexeme>& lexemes, size_t start,
                                                     const GxOvinCharacterWord* character)
{
    // The engine's compiler runs over the tokens already stored for this line, starting at token
    // start + 1, with the scratch image so its errors stay here. The out vector it fills is
    // discarded.
    GxZdvCheckOvin check;
    GxOvinRunPos pos;
    pos.m_Line = line;
    pos.m_Pos = static_cast<int32_t>(start) + 1;  // after the command start
    std::vector<GxOvinVariable> out;
    bool ok = false;
    if (character) {
        // The only caller passing a character has already checked that its builtin is in m_Names,
        // so find hits.
        const auto index = static_cast<int32_t>(m_Names.builtins.find(character->builtin)->second);
        ok = GxOvinCompileCharacterCommand(check, *m_Script, pos, *character, index, out);
    } else {
        ok = GxOvinCompiler(check, *m_Script, pos, out).Phase_Expr();
    }
    // The compiler leaves pos at the token where it stopped. Minus the command start, that is a
    // lexeme index, possibly lexemes.size().
    const size_t end = static_cast<size_t>(pos.m_Pos) - 1;
    if (!ok && IsCallOfUnknownWord(lexemes, end)) {
        UnknownBuiltin(line, lexemes[end]);
        return std::nullopt;
    }
    if (!ok) {
        // One specific engine message gets a hint about parenthesizing an index; every other
        // message gets none.
        Fail(line, ColumnOf(lexemes, end, line), "invalid expression: " + Utf8(check.m_Message),
             check.m_Message.starts_with(u"Phase_Skip 次に来るべき記号 ] がありません")
                 ? "an index is a single term: write $a[($i + 1)]"
                 : "");
        return std::nullopt;
    }
    return end;
}

std::optional<size_t> ScriptBuilder::CompileCondition(int line, const std::vector<GxZdvLexeme>& lexemes,
                                                      size_t keyword, int kind)
{
    // Expects IF ( condition ) { on one line. For "# IF ($x == 1) {" the lexemes are IF=0, (=1,
    // $x=2, ==3, 1=4, )=5, {=6. The check starts at lexeme 2 and ends at 5. The IF token's
    // Position(1) becomes token 3 (the $x), the brace is recorded at token 7 (the "{"), and 7 is
    // returned.
    const size_t open = keyword + 1;
    if (open >= lexemes.size() || lexemes[open].token.GetType() != TOKEN_OPEN_PAREN) {
        Fail(line, ColumnOf(lexemes, open, line), "'(' expected after IF", "write IF ($x == 1) {");
        return std::nullopt;
    }
    const std::optional<size_t> end = CheckExpression(line, lexemes, open + 1);
    if (!end) {
        return std::nullopt;
    }
    if (*end >= lexemes.size() || lexemes[*end].token.GetType() != TOKEN_CLOSE_PAREN) {
        Fail(line, ColumnOf(lexemes, *end, line), "missing ')' after the condition");
        return std::nullopt;
    }
    if (*end + 1 >= lexemes.size() || lexemes[*end + 1].token.GetType() != TOKEN_OPEN_BRACE) {
        Fail(line, ColumnOf(lexemes, *end + 1, line), "'{' expected on the same line after the condition");
        return std::nullopt;
    }
    // Tokens(line)[keyword + 1] is the IF token itself; its Position(1) gets the first token of
    // the condition.
    GxOvinRunPos& condition = Tokens(line)[keyword + 1].Position(1);
    condition.m_Line = line;
    condition.m_Pos = static_cast<int32_t>(open) + 2;
    // The "{" token, lexeme *end + 1, sits at token *end + 2.
    m_Braces.push_back({{line, static_cast<int32_t>(*end) + 2}, kind, line, lexemes[*end + 1].column});
    return *end + 2;
}

void ScriptBuilder::CompileStatements(int line, const std::vector<GxZdvLexeme>& lexemes)
{
    // A line holds several statements only when they are joined by IF, "}" and ELSE; after any
    // other statement, only "}" may follow.
    size_t k = 0;
    while (k < lexemes.size()) {
        const GxZdvLexeme& lexeme = lexemes[k];
        const uint16_t type = lexeme.token.GetType();
        std::optional<size_t> next;
        switch (type) {
        case TOKEN_IF: next = CompileCondition(line, lexemes, k, kBranchOfIf); break;
        case TOKEN_CLOSE_BRACE: {
            if (m_Braces.empty()) {
                Fail(line, lexeme.column, "'}' without an open branch");
                return;
            }
            const OpenBrace brace = m_Braces.back();
            m_Braces.pop_back();
            // The "{" token recorded when the branch opened gets the position of this "}", lexeme
            // k being token k + 1.
            GxOvinRunPos& target = Tokens(brace.pos.m_Line)[brace.pos.m_Pos].Position(0);
            target.m_Line = line;
            target.m_Pos = static_cast<int32_t>(k) + 1;
            // The "}" token carries the kind of branch it closes.
            Tokens(line)[k + 1].m_Int = brace.kind;
            next = k + 1;
            if (k + 1 < lexemes.size() && lexemes[k + 1].token.GetType() == TOKEN_ELSE) {
                const size_t afterElse = k + 2;
                const uint16_t following = afterElse < lexemes.size() ? lexemes[afterElse].token.GetType() : 0;
                if (following == TOKEN_IF) {
                    next = CompileCondition(line, lexemes, afterElse, kBranchOfIf);
                    if (next) {
                        // The ELSE token (token k + 2) takes the condition position the following
                        // IF has just received.
                        Tokens(line)[k + 2].Position(1) = Tokens(line)[afterElse + 1].Position(1);
                    }
                } else if (following == TOKEN_OPEN_BRACE) {
                    // Line -1 in the ELSE token's condition slot marks an ELSE with no condition.
                    Tokens(line)[k + 2].Position(1).m_Line = -1;
                    m_Braces.push_back({{line, static_cast<int32_t>(afterElse) + 1}, kBranchOfElse, line,
                                        lexemes[afterElse].column});
                    next = afterElse + 1;
                } else {
                    Fail(line, ColumnOf(lexemes, afterElse, line), "'{' or IF expected after ELSE");
                    return;
                }
            }
            break;
        }
        case TOKEN_ELSE:
            Fail(line, lexeme.column, "ELSE must follow '}' on the same line", "write '# } ELSE {'");
            return;
        // Loop keywords are lexed but rejected here.
        case TOKEN_WHILE:
        case TOKEN_FOR:
        case TOKEN_DO:
        case TOKEN_CONTINUE:
        case TOKEN_BREAK:
            Fail(line, lexeme.column,
                 "'" + Utf8(GxOvinTokenTypeName(type)) + "' is not supported by the engine",
                 "write loops with labels: *@loop ... # jumpif($i < 10, \"@loop\", \"\")");
            return;
        case TOKEN_SEMICOLON:
            Fail(line, lexeme.column, "a statement does not end with ';'", "remove the ';'");
            return;
        // BREAKPOINT takes no operands; the one-statement rule below applies after it.
        case TOKEN_BREAKPOINT: next = k + 1; break;
        case TOKEN_LOCAL_DECLARATION:
            if (k + 1 >= lexemes.size() || (lexemes[k + 1].token.GetType() != TOKEN_VARIABLE &&
                                             lexemes[k + 1].token.GetType() != TOKEN_ARRAY_VARIABLE)) {
                Fail(line, ColumnOf(lexemes, k + 1, line), "a variable must follow LOCAL");
                return;
            }
            // The expression is checked from the variable on: LOCAL $i = 0 checks "$i = 0".
            next = CheckExpression(line, lexemes, k + 1);
            break;
        case TOKEN_BUILTIN:
        case TOKEN_VARIABLE:
        case TOKEN_ARRAY_VARIABLE:
            next = CheckExpression(line, lexemes, k);
            // A line opening with a "text" or "stand" call that checks cleanly starts a block,
            // ended by "# endtext" or "# endstand".
            if (next && k == 0 && (lexeme.token.GetStr() == u"text" || lexeme.token.GetStr() == u"stand")) {
                m_Block = Block{u"end" + lexeme.token.GetStr(), line};
            }
            break;
        case TOKEN_UNKNOWN_WORD: {
            // A word not followed by "(" was already reported by the lexer.
            if (k + 1 >= lexemes.size() || lexemes[k + 1].token.GetType() != TOKEN_OPEN_PAREN) {
                return;  // the lexer has reported the word
            }
            const std::u16string& word = lexeme.token.GetStr();
            // GxOvinReadCharacterWord yields the builtin the word calls; that builtin must be
            // declared before the command is checked.
            const GxOvinCharacterWord character = GxOvinReadCharacterWord(word);
            if (!m_Names.builtins.contains(character.builtin)) {
                Fail(line, lexeme.column,
                     "'" + Utf8(word) + "' calls '" + Utf8(character.builtin) + "', which is not a declared builtin",
                     CharacterCommandHint(word, character));
                return;
            }
            WarnIfMisspelledBuiltin(line, lexeme);
            next = CheckExpression(line, lexemes, k, &character);
            // A character command must be the last thing on its line, so even a "}" after it is
            // refused.
            if (next && *next < lexemes.size()) {
                Fail(line, lexemes[*next].column, "nothing may follow a character command on its line");
                return;
            }
            break;
        }
        default:
            Fail(line, lexeme.column,
                 "a statement cannot begin with '" + Utf8(GxOvinTokenTypeName(type)) + "'",
                 "statements are calls, assignments, IF, LOCAL and declarations");
            return;
        }
        // A failing statement stops checking of the rest of the line.
        if (!next) {
            return;
        }
        k = *next;
        // IF and "}" already end past their "{" or "}", so another statement may follow them.
        // After any other statement, only "}" may follow, as in "# $x = 1 }".
        if (type != TOKEN_IF && type != TOKEN_CLOSE_BRACE && k < lexemes.size()) {
            const uint16_t after = lexemes[k].token.GetType();
            if (after == TOKEN_SEMICOLON) {
                Fail(line, lexemes[k].column, "a statement does not end with ';'", "remove the ';'");
                return;
            }
            if (after != TOKEN_CLOSE_BRACE) {
                Fail(line, lexemes[k].column, "one statement per line; only '}' may follow a statement");
                return;
            }
        }
    }
}

void ScriptBuilder::UnknownBuiltin(int line, const GxZdvLexeme& lexeme)
{
    // Suggests the nearest declared builtin; otherwise the hint explains where builtins come from.
    std::vector<std::u16string> builtins;
    for (const auto& [name, index] : m_Names.builtins) {
        builtins.push_back(name);
    }
    const std::u16string& word = lexeme.token.GetStr();
    const std::optional<std::u16string> near = GxZdvNearestName(word, builtins);
    Fail(line, lexeme.column, "unknown builtin '" + Utf8(word) + "'",
         near ? "did you mean '" + Utf8(*near) + "'?" : "builtins are those of the prelude and of BUILTIN declarations");
}

std::string ScriptBuilder::CharacterCommandHint(std::u16string_view word, const GxOvinCharacterWord& character) const
{
    // Tries twice: first the whole word against all builtins, then the called builtin against the
    // "sp." builtins only.
    std::vector<std::u16string> builtins;
    std::vector<std::u16string> commands;
    for (const auto& [name, index] : m_Names.builtins) {
        builtins.push_back(name);
        if (name.starts_with(u"sp.")) {
            commands.push_back(name);
        }
    }
    if (const std::optional<std::u16string> near = GxZdvNearestName(word, builtins)) {
        return "did you mean the builtin '" + Utf8(*near) + "'?";
    }
    if (const std::optional<std::u16string> near = GxZdvNearestName(character.builtin, commands)) {
        // The suggestion keeps the word up to its last "." and appends the near name without "sp",
        // whose own "." joins them. If "hero.shwo" calls a builtin nearest to "sp.show", the hint
        // is "hero.show".
        const std::u16string_view stem = word.substr(0, word.find_last_of(u'.'));
        return "did you mean '" + Utf8(stem) + Utf8(std::u16string_view(*near).substr(2)) + "'?";
    }
    return "";
}

void ScriptBuilder::WarnIfMisspelledBuiltin(int line, const GxZdvLexeme& lexeme)
{
    const std::u16string& word = lexeme.token.GetStr();
    // Words containing "." are never checked. The warning is not an error, and the line still
    // compiles as a character command.
    if (word.find(u'.') != std::u16string::npos) {
        return;
    }
    std::vector<std::u16string> candidates;
    for (const auto& [name, index] : m_Names.builtins) {
        candidates.push_back(name);
    }
    if (const std::optional<std::u16string> near = GxZdvNearestName(word, candidates)) {
        m_Diagnostics.Add({false, m_Source.displayPath, line + 1, lexeme.column,
                           "'" + Utf8(word) + "' is compiled as a character command", m_Source.lines[line],
                           "did you mean the builtin '" + Utf8(*near) + "'?"});
    }
}

std::optional<GxOvinVariable> ScriptBuilder::Literal(const std::vector<GxZdvLexeme>& lexemes, size_t& k)
{
    // Reads an optional unary minus and one literal, moving k past both. On failure, k may already
    // be past the minus, and the error is reported there.
    bool negative = false;
    if (k < lexemes.size() && lexemes[k].token.GetType() == TOKEN_UNARY_MINUS) {
        negative = true;
        ++k;
    }
    if (k >= lexemes.size()) {
        return std::nullopt;
    }
    const GxOvinToken& token = lexemes[k].token;
    GxOvinVariable value;
    switch (token.GetType()) {
    // Negation goes through unsigned arithmetic: 5 gives 0 - 5 modulo 2^64, read back as -5.
    case TOKEN_INT: value.SetInt(negative ? static_cast<int64_t>(0ULL - static_cast<uint64_t>(token.m_Int)) : token.m_Int); break;
    case TOKEN_FLOAT: {
        const double number = std::bit_cast<double>(token.m_Int);
        value.SetFloat(negative ? -number : number);
        break;
    }
    case TOKEN_STRING:
        if (negative) {
            // A minus before a string or NULL is rejected.
            return std::nullopt;
        }
        value.SetStr(token.GetStr());
        break;
    case TOKEN_NULL:
        if (negative) {
            return std::nullopt;
        }
        // NULL keeps the default-constructed value.
        break;
    default: return std::nullopt;
    }
    ++k;
    return value;
}

void ScriptBuilder::CompileDeclaration(int line, const std::vector<GxZdvLexeme>& lexemes)
{
    // Accepted shape: STATIC, GLOBAL or EXTERN; then an optional PERMAN, INGAME or NOSAVE (INGAME
    // when absent); then a variable with an optional [size]; then optionally "= literal" or "=
    // ARRAY(literals)".
    size_t k = 1;
    uint16_t lifetime = TOKEN_INGAME;
    if (k < lexemes.size() && IsLifetime(lexemes[k].token.GetType())) {
        lifetime = lexemes[k++].token.GetType();
    }
    const auto fail = [&](size_t at, const std::string& message) {
        Fail(line, ColumnOf(lexemes, at, line), message,
             "write GLOBAL INGAME $name = 1, or STATIC PERMAN $name[3] = ARRAY(1, 2, 3)");
    };
    if (k >= lexemes.size() || (lexemes[k].token.GetType() != TOKEN_VARIABLE &&
                                lexemes[k].token.GetType() != TOKEN_ARRAY_VARIABLE)) {
        fail(k, "a variable name ($name) expected in the declaration");
        return;
    }
    GxOvinVariableDefinition definition;
    definition.m_Name = lexemes[k].token.GetStr();
    definition.m_Scope = ScopeCode(lexemes[0].token.GetType(), lifetime);
    definition.m_ScriptName = m_Source.scriptName;
    definition.m_Line = line;
    const bool array = lexemes[k].token.GetType() == TOKEN_ARRAY_VARIABLE;
    ++k;
    if (array) {
        // The lexer makes an array variable only when "[" follows, so k is the "[". The size must
        // be an integer literal from 0 to kMaxArraySize followed by "]"; "$a[10]" gives size 10.
        if (k + 2 >= lexemes.size() || lexemes[k + 1].token.GetType() != TOKEN_INT ||
            lexemes[k + 2].token.GetType() != TOKEN_CLOSE_BRACKET || lexemes[k + 1].token.m_Int < 0 ||
            lexemes[k + 1].token.m_Int > GxOvinVariable::kMaxArraySize) {
            fail(k, "an array declaration gives its size as a number: $name[10]");
            return;
        }
        definition.m_ArraySize = static_cast<int32_t>(lexemes[k + 1].token.m_Int);
        k += 3;
    }
    if (k < lexemes.size() && lexemes[k].token.GetType() == TOKEN_ASSIGN) {
        ++k;
        if (k < lexemes.size() && lexemes[k].token.GetType() == TOKEN_ARRAY) {
            if (k + 1 >= lexemes.size() || lexemes[k + 1].token.GetType() != TOKEN_OPEN_PAREN) {
                fail(k + 1, "'(' expected after ARRAY");
                return;
            }
            k += 2;
            std::vector<GxOvinVariable> elements;
            // Elements are read until ")"; a comma after an element is consumed when present.
            while (k < lexemes.size() && lexemes[k].token.GetType() != TOKEN_CLOSE_PAREN) {
                const std::optional<GxOvinVariable> element = Literal(lexemes, k);
                if (!element) {
                    fail(k, "an initial value is a number, a string or NULL");
                    return;
                }
                elements.push_back(*element);
                if (k < lexemes.size() && lexemes[k].token.GetType() == TOKEN_COMMA) {
                    ++k;
                }
            }
            // Running out of lexemes means the ")" never came.
            if (k >= lexemes.size()) {
                fail(k, "')' expected at the end of ARRAY(...)");
                return;
            }
            ++k;
            definition.m_InitValue.MakeArray(static_cast<uint32_t>(elements.size()));
            for (size_t i = 0; i < elements.size(); ++i) {
                definition.m_InitValue.SetElement(static_cast<int32_t>(i), elements[i]);
            }
        } else {
            const std::optional<GxOvinVariable> value = Literal(lexemes, k);
            if (!value) {
                fail(k, "an initial value is a number, a string, NULL or ARRAY(...)");
                return;
            }
            definition.m_InitValue = *value;
        }
    }
    if (k < lexemes.size()) {
        fail(k, "unexpected text after the declaration");
        return;
    }
    const bool isStatic = lexemes[0].token.GetType() == TOKEN_STATIC;
    // STATIC variables are kept per script, with duplicates looked up by name in m_VariableDefine.
    // GLOBAL and EXTERN go to the image, whose AddVariableDefinition returns false on a duplicate.
    const bool added = isStatic ? !GxOvinFindDefinition(m_Script->m_VariableDefine, definition.m_Name)
                                : m_Image.AddVariableDefinition(definition);
    if (!added) {
        fail(1, "the variable $" + Utf8(definition.m_Name) + " is declared twice");
        return;
    }
    // The definition is appended only after the duplicate check, so the lookup above does not see
    // it.
    if (isStatic) {
        m_Script->m_VariableDefine.push_back(definition);
    }
}

// "DEFINE NAME = literal" or "BUILTIN name = index".
void CollectLine(const GxZdvSource& source, int line, std::u16string_view code, int column, GxZdvNames& names,
                 GxOvin& image, GxZdvDiagnostics& diagnostics)
{
    const auto fail = [&](int at, const std::string& message, const std::string& hint) {
        diagnostics.Add({true, source.displayPath, line + 1, at, message, source.lines[line], hint});
    };
    // The lexer gets empty names, a silent error sink and a reader that finds no here-document,
    // since only the shape of DEFINE and BUILTIN lines matters here. Lexer errors on these lines
    // are reported when CompileCode lexes them again.
    GxZdvNames none;
    GxZdvLexer lexer(none, [](int, const std::string&, const std::string&) {},
                     [](std::u16string_view) { return std::optional<std::u16string>(); });
    const std::vector<GxZdvLexeme> lexemes = lexer.Lex(code, column);
    if (lexemes.empty()) {
        return;
    }
    const uint16_t kind = lexemes[0].token.GetType();
    if (kind != TOKEN_DEFINE && kind != TOKEN_BUILTIN_DECLARATION) {
        return;
    }
    // With empty names, the declared name lexes as TOKEN_UNKNOWN_WORD, both after BUILTIN and
    // after DEFINE.
    const bool shapeOk = lexemes.size() >= 4 && lexemes[1].token.GetType() == TOKEN_UNKNOWN_WORD &&
                         lexemes[2].token.GetType() == TOKEN_ASSIGN;
    if (kind == TOKEN_BUILTIN_DECLARATION) {
        // A builtin declaration is exactly four lexemes: BUILTIN, name, "=", integer.
        if (!shapeOk || lexemes.size() != 4 || lexemes[3].token.GetType() != TOKEN_INT) {
            fail(lexemes[0].column, "a builtin declaration is BUILTIN name = index", "");
            return;
        }
        const std::u16string name = lexemes[1].token.GetStr();
        const int64_t index = lexemes[3].token.m_Int;
        // Indices 1 to kGxOvinGeneralBuiltinLast are accepted for any name; any other index must
        // pair with this name in the engine's range table.
        const bool general = index >= 1 && index <= kGxOvinGeneralBuiltinLast;
        if (!general && !GxOvinIsBuiltinNameInRange(index, name)) {
            fail(lexemes[3].column, "the engine calls no builtin '" + GxUtf16ToUtf8(name) + "' with index " +
                                        std::to_string(index),
                 "indices 1-299 choose a general builtin; other names must be declared in their range");
            return;
        }
        // Declaring a name again with the same index is accepted. A different index is an error,
        // and the first index stays.
        const auto [it, added] = names.builtins.try_emplace(name, index);
        if (!added && it->second != index) {
            fail(lexemes[1].column, "builtin '" + GxUtf16ToUtf8(name) + "' is already declared with index " +
                                        std::to_string(it->second), "");
            return;
        }
        GxOvinBuiltinDefinition definition;
        definition.m_Name = name;
        definition.m_BuiltinIndex = static_cast<int32_t>(index);
        image.AddBuiltinDefinition(definition);
        return;
    }
    // The value is lexeme 3, or lexeme 4 after a unary minus. It must be the last lexeme, and
    // strings cannot be negated.
    size_t k = 3;
    const bool negative = lexemes[k].token.GetType() == TOKEN_UNARY_MINUS;
    k += negative ? 1 : 0;
    const uint16_t valueType = k < lexemes.size() ? lexemes[k].token.GetType() : 0;
    if (!shapeOk || k + 1 != lexemes.size() ||
        !(valueType == TOKEN_INT || valueType == TOKEN_FLOAT || (!negative && valueType == TOKEN_STRING))) {
        fail(lexemes[0].column, "a definition is DEFINE NAME = number or string", "");
        return;
    }
    GxOvinToken value = lexemes[k].token;
    if (negative) {
        // The sign is folded into the stored token: integers by unsigned negation, floats by
        // negating the double held in m_Int.
        value.m_Int = valueType == TOKEN_INT ? static_cast<int64_t>(0ULL - static_cast<uint64_t>(value.m_Int))
                                             : std::bit_cast<int64_t>(-std::bit_cast<double>(value.m_Int));
    }
    // The first DEFINE of a name keeps its value; a second one is an error.
    if (!names.defines.try_emplace(lexemes[1].token.GetStr(), value).second) {
        fail(lexemes[1].column, "'" + GxUtf16ToUtf8(lexemes[1].token.GetStr()) + "' is defined twice", "");
    }
}

} // namespace

void GxZdvCollectDeclarations(const GxZdvSource& source, GxZdvNames& names, GxOvin& image,
                              GxZdvDiagnostics& diagnostics)
{
    // Only lines whose first non-blank character is "#" are read here.
    for (size_t i = 0; i < source.lines.size(); ++i) {
        const std::u16string& raw = source.lines[i];
        size_t first = 0;
        while (first < raw.size() && IsBlank(raw[first])) {
            ++first;
        }
        if (first < raw.size() && raw[first] == u'#') {
            // first + 2 is the 1-based column just after "#": for "  # DEFINE", the "#" is at
            // column 3 and the code starts at column 4.
            CollectLine(source, static_cast<int>(i), std::u16string_view(raw).substr(first + 1),
                        static_cast<int>(first) + 2, names, image, diagnostics);
        }
    }
}

void GxZdvCompileScript(const GxZdvSource& source, const GxZdvNames& names, const GxZdvOptions& options,
                        GxOvin& image, GxZdvDiagnostics& diagnostics, std::vector<GxZdvLabelUse>& labelUses)
{
    // The builder is a temporary; Build adds its script to the image before the builder is
    // destroyed.
    ScriptBuilder(source, names, options, image, diagnostics, labelUses).Build();
}
