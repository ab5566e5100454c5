// zadevuzi: the image it makes from sources (one image line per source
// line, labels, control positions, blocks, here-documents, declarations,
// encodings) and its refusal to replace an image when a script has errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "GxZdvCompiler.h"
#include "base/GxString.h"
#include "data/GxContentBinaryReader.h"
#include "script/GxOvin.h"
#include "support/GxTestSupport.h"

namespace {

class GxZadevuziTest : public GxGameFolderTest {
protected:
    // Compiles the scripts folder (with its subfolders unless told not to);
    // the messages.
    std::string Compile(bool* written = nullptr, bool allFolders = true)
    {
        // Paths are relative to the test's folder; the result is the formatted diagnostics, empty
        // when there are none, and written receives whether the compile succeeded.
        GxZdvRunOptions options;
        options.scriptsFolder = "scripts";
        options.bincodeFolder = "bincode";
        options.allFolders = allFolders;
        GxZdvDiagnostics diagnostics;
        const bool ok = GxZdvCompileFolder(options, diagnostics);
        if (written) {
            *written = ok;
        }
        return diagnostics.Format();
    }

    // Fills m_Image, which Line and the tests' lookups read, so a test must call this after
    // Compile and before them.
    bool LoadImage()
    {
        const std::string bytes = ReadFile("bincode/ovincode.zar");
        GxContentBinaryReader reader(bytes.data(), bytes.size());
        return m_Image.LoadImage(reader);
    }

    const std::vector<GxOvinToken>& Line(std::u16string_view script, size_t line)
    {
        // The script must exist, since the pointer is used unchecked; at() throws for a line past
        // the end.
        return m_Image.FindScript(script)->m_Lines.at(line).m_Tokens;
    }

    GxOvin m_Image;
};

// Token types in order, so a whole line can be compared as one vector.
std::vector<uint16_t> Types(const std::vector<GxOvinToken>& tokens)
{
    std::vector<uint16_t> types;
    for (const GxOvinToken& token : tokens) {
        types.push_back(token.GetType());
    }
    return types;
}

TEST_F(GxZadevuziTest, EverySourceLineIsOneImageLine)
{
    // Seven source lines; the name is stored in lower case as story/day1.txt.
    WriteFile("scripts/Story/Day1.TXT", "// comment\n*START\n\nアリス「おはよう」\n# $x = 1\n  \\# not code\n*@here\n");
    bool written = false;
    EXPECT_EQ(Compile(&written), "");
    ASSERT_TRUE(written);
    ASSERT_TRUE(LoadImage());
    const GxOvinScript* script = m_Image.FindScript(u"story/day1.txt");
    ASSERT_NE(script, nullptr);
    // Comments and blank lines keep an empty image line each, so image line numbers match source
    // lines.
    ASSERT_EQ(script->m_Lines.size(), 7u);
    EXPECT_TRUE(Line(u"story/day1.txt", 0).empty());
    EXPECT_TRUE(Line(u"story/day1.txt", 2).empty());
    EXPECT_EQ(Line(u"story/day1.txt", 3)[0].GetStr(), u"アリス「おはよう」");
    EXPECT_EQ(Types(Line(u"story/day1.txt", 4)),
              (std::vector<uint16_t>{TOKEN_COMMAND_START, TOKEN_VARIABLE, TOKEN_ASSIGN, TOKEN_INT}));
    // The backslash makes the rest of the line plain text; the leading spaces are dropped.
    EXPECT_EQ(Line(u"story/day1.txt", 5)[0].GetStr(), u"# not code");
    // The end-of-script token closes the last line.
    EXPECT_EQ(Types(Line(u"story/day1.txt", 6)), (std::vector<uint16_t>{TOKEN_LABEL, TOKEN_END_OF_SCRIPT}));
    const GxOvinLabelDefinition* start = m_Image.FindLabel(u"START");
    ASSERT_NE(start, nullptr);
    // START is on index 1, the second source line, after the comment.
    EXPECT_EQ(start->m_Pos.m_Line, 1);
    EXPECT_EQ(start->m_Pos.m_ScriptName, u"story/day1.txt");
    // An "@" label is found through its own script only, never through the image-wide lookup.
    EXPECT_NE(script->FindLabel(u"@here"), nullptr);
    EXPECT_EQ(m_Image.FindLabel(u"@here"), nullptr);
}

TEST_F(GxZadevuziTest, ConditionalsCarryTheirControlPositionsAndBlockKinds)
{
    WriteFile("scripts/if.txt", "# IF ($a == 1) {\nA\n# } ELSE IF ($a) {\nB\n# } ELSE {\nC\n# }\n");
    ASSERT_EQ(Compile(), "");
    ASSERT_TRUE(LoadImage());
    const auto& ifLine = Line(u"if.txt", 0);  // # IF ( $a == 1 ) {
    EXPECT_EQ(ifLine[1].GetPosition(1)->m_Line, 0);
    EXPECT_EQ(ifLine[1].GetPosition(1)->m_Pos, 3);
    EXPECT_EQ(ifLine[7].GetPosition(0)->m_Line, 2);
    EXPECT_EQ(ifLine[7].GetPosition(0)->m_Pos, 1);
    const auto& elseIf = Line(u"if.txt", 2);  // # } ELSE IF ( $a ) {
    EXPECT_EQ(elseIf[1].m_Int, 3);
    EXPECT_EQ(elseIf[2].GetPosition(1)->m_Pos, 5);
    EXPECT_EQ(elseIf[7].GetPosition(0)->m_Line, 4);
    const auto& plainElse = Line(u"if.txt", 4);  // # } ELSE {
    // A plain ELSE has no condition, so its second position holds line -1.
    EXPECT_EQ(plainElse[2].GetPosition(1)->m_Line, -1);
    EXPECT_EQ(plainElse[3].GetPosition(0)->m_Line, 6);
    EXPECT_EQ(Line(u"if.txt", 6)[1].m_Int, 4);
}

TEST_F(GxZadevuziTest, BlocksHereDocumentsAndDeclarations)
{
    WriteFile("scripts/b.txt",
              "# GLOBAL PERMAN $seen[3] = ARRAY(1, -2, \"x\")\n"
              "# STATIC NOSAVE $n = 1.5\n"
              "# EXTERN $e\n"
              "# DEFINE LIMIT = 10\n"
              "# text(\"アリス\")\n"
              "first line\n"
              "\n"
              "second line\n"
              "# endtext\n"
              "# print(<<<END)\n"
              "a\n"
              "b\n"
              "END\n"
              "# print(LIMIT)\n"
              "# Alice.color(0xFF0000)\n");
    // Source indices: 0 to 3 are the declarations, 4 to 8 the text block, 9 to 12 the
    // here-document, 13 and 14 the last two calls.
    ASSERT_EQ(Compile(), "");
    ASSERT_TRUE(LoadImage());
    const GxOvinVariableDefinition* seen = m_Image.FindVariableDefinition(u"seen");
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->m_Scope, SCOPE_GLOBAL_PERMAN);
    EXPECT_EQ(seen->m_ArraySize, 3);
    EXPECT_EQ(seen->m_InitValue.GetArraySize(), 3u);
    EXPECT_EQ(m_Image.FindVariableDefinition(u"e")->m_Scope, SCOPE_EXTERN_INGAME);
    const GxOvinScript* script = m_Image.FindScript(u"b.txt");
    // The STATIC declaration belongs to the script, while the GLOBAL and EXTERN ones are found
    // through the image.
    ASSERT_EQ(script->m_VariableDefine.size(), 1u);
    EXPECT_EQ(script->m_VariableDefine[0].m_Scope, SCOPE_STATIC_NOSAVE);
    // Inside the text block a plain line becomes a single TEXT token.
    EXPECT_EQ(Types(Line(u"b.txt", 5)), (std::vector<uint16_t>{TOKEN_TEXT}));
    EXPECT_TRUE(Line(u"b.txt", 6).empty());
    EXPECT_EQ(Line(u"b.txt", 8)[1].GetType(), TOKEN_BUILTIN);
    EXPECT_EQ(Line(u"b.txt", 8)[1].GetStr(), u"endtext");
    // The here-document body is joined with a newline into one string token, and its own lines
    // stay empty so numbering holds.
    EXPECT_EQ(Line(u"b.txt", 9)[3].GetStr(), u"a\nb");
    for (size_t line = 10; line <= 12; ++line) {
        EXPECT_TRUE(Line(u"b.txt", line).empty()) << line;
    }
    // LIMIT is replaced by 10 at compile time.
    EXPECT_EQ(Line(u"b.txt", 13)[3].m_Int, 10);
    // Alice stays an unknown word, while color is recorded in the image as sp.color with number
    // 1000.
    EXPECT_EQ(Line(u"b.txt", 14)[1].GetType(), TOKEN_UNKNOWN_WORD);
    const GxOvinBuiltinDefinition* color = m_Image.FindBuiltinDefinition(u"sp.color");
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->m_BuiltinIndex, 1000);
}

TEST_F(GxZadevuziTest, SourcesInCp932AndUtf8WithAMarkRead)
{
    WriteFile("scripts/sjis.txt", std::string("\x82\xA0\x82\xA2\n", 5));  // "あい" in CP932
    WriteFile("scripts/bom.txt", "\xEF\xBB\xBFtext\r\n");
    ASSERT_EQ(Compile(), "");
    ASSERT_TRUE(LoadImage());
    // The CP932 bytes are decoded into the two characters.
    EXPECT_EQ(Line(u"sjis.txt", 0)[0].GetStr(), u"あい");
    // The byte order mark and the carriage return are both removed.
    EXPECT_EQ(Line(u"bom.txt", 0)[0].GetStr(), u"text");
}

TEST_F(GxZadevuziTest, AScriptWithErrorsLeavesThePreviousImage)
{
    WriteFile("scripts/a.txt", "*MAIN\n");
    ASSERT_EQ(Compile(), "");
    const std::string previous = ReadFile("bincode/ovincode.zar");
    WriteFile("scripts/a.txt", "*MAIN\n# $x = ;\n# FOR\n");
    bool written = true;
    const std::string messages = Compile(&written);
    EXPECT_FALSE(written);
    EXPECT_NE(messages.find("a.txt:2:"), std::string::npos) << messages;
    EXPECT_NE(messages.find("a.txt:3:3: error: 'FOR' is not supported"), std::string::npos) << messages;
    // The earlier image is left byte for byte as it was.
    EXPECT_EQ(ReadFile("bincode/ovincode.zar"), previous);
}

TEST_F(GxZadevuziTest, LiteralJumpTargetsMustBeDefinedBySomeCompiledScript)
{
    WriteFile("scripts/main.txt",
              "*MAIN\n"
              "# jump(\"CHAPTER2\")\n"
              "# gosubif($x, \"@here\", \"\")\n"
              "# jumpif($x, \"@there\", \"MAIN\")\n"
              "# sel.gosub(\"@here\", , \"Lost\")\n"
              "# print(gosub(\"@elsewhere\"))\n"
              "# jump($label)\n"
              "# haslabel(\"ANYTHING\", \"main.txt\")\n"
              "*@here\n");
    WriteFile("scripts/day2/chapter2.txt", "*CHAPTER2\n*@there\n*@elsewhere\n");
    bool written = true;
    // Columns count from 1: in "# jumpif($x, " the opening quote of "@there" falls at column 14.
    std::string messages = Compile(&written);
    EXPECT_FALSE(written);
    // "@" labels of another script do not count; empty, computed and
    // non-jump labels are not checked.
    EXPECT_EQ(messages.find("main.txt:2:"), std::string::npos) << messages;
    EXPECT_NE(messages.find("main.txt:4:14: error: no script defines the label '@there'"), std::string::npos)
        << messages;
    EXPECT_NE(messages.find("note: it is a label of day2/chapter2.txt; a label beginning with '@' is seen only in "
                            "its own script"),
              std::string::npos)
        << messages;
    EXPECT_NE(messages.find("main.txt:5:24: error: no script defines the label 'Lost'"), std::string::npos)
        << messages;
    EXPECT_NE(messages.find("main.txt:6:15: error: no script defines the label '@elsewhere'"), std::string::npos)
        << messages;
    size_t errors = 0;
    for (size_t at = messages.find("error:"); at != std::string::npos; at = messages.find("error:", at + 1)) {
        ++errors;
    }
    EXPECT_EQ(errors, 3u) << messages;

    // Without -a the subfolder's script is not compiled, nor its labels defined.
    messages = Compile(&written, false);
    EXPECT_NE(messages.find("main.txt:2:8: error: no script defines the label 'CHAPTER2'"), std::string::npos)
        << messages;
}

TEST_F(GxZadevuziTest, AnEmptyScriptsFolderIsWorthAWarning)
{
    std::filesystem::create_directories(Path("scripts/story"));
    WriteFile("scripts/story/readme.md", "not a script");
    bool written = false;
    // readme.md is no .txt file; the warning alone still lets the image be written.
    EXPECT_EQ(Compile(&written), "scripts: warning: the scripts folder holds no scripts (.txt files)\n");
    EXPECT_TRUE(written);
    WriteFile("scripts/story/a.txt", "*MAIN\n");
    // With a script only in a subfolder and allFolders off, the warning comes with a hint.
    EXPECT_EQ(Compile(&written, false), "scripts: warning: the scripts folder holds no scripts (.txt files)\n"
                                        "note: -a compiles the scripts of its subfolders too\n");
    EXPECT_EQ(Compile(&written), "");
}

TEST_F(GxZadevuziTest, CommandLineNeedsTwoFolders)
{
    std::ostringstream out;
    std::ostringstream err;
    // A single folder is a wrong command line: status 2, nothing on standard output, the usage on
    // standard error.
    EXPECT_EQ(GxZdvMain({"scripts"}, out, err), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(err.str().starts_with("zadevuzi: needs SCRIPTS_DIR and BINCODE_DIR\nusage: zadevuzi ")) << err.str();
}

} // namespace
