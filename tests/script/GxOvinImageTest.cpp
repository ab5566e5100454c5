// The compiled script image: its exact layout, loading with its rules for
// duplicates and damage, label lookup, the start-up loader and the run of
// the compiler.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "data/GxSystemConfig.h"
#include "data/GxContentBinaryReader.h"
#include "data/GxContentBinaryWriter.h"
#include "data/GxContentTextReader.h"
#include "data/GxContentTextWriter.h"
#include "script/GxOvin.h"
#include "script/GxOvinLoader.h"
#include "script/GxOvinWorkerVariables.h"
#include "support/GxContentSamples.h"
#include "support/GxMemoryFile.h"
#include "support/GxTestSupport.h"

namespace {

// Saves through the chosen writer type into memory and returns the bytes, so binary and text saves
// can be compared byte for byte.
template <typename Writer>
std::string SaveImageWith(const GxOvin& ovin)
{
    GxMemoryFile file;
    Writer writer(file.Get());
    EXPECT_TRUE(ovin.SaveImage(writer));
    return file.Bytes();
}

// Big-endian bytes written by hand, as another program following the
// documented layout would write them.
class RawImage {
public:
    // Appends one raw byte; every other builder goes through this.
    RawImage& U8(uint8_t v)
    {
        m_Bytes += static_cast<char>(v);
        return *this;
    }
    // Writes a type code byte, then the value in four bytes, most significant first. For example,
    // U32(5, 7) gives 05 00 00 00 07.
    RawImage& U32(uint8_t code, uint32_t v)
    {
        U8(code);
        for (int shift = 24; shift >= 0; shift -= 8) {
            U8(static_cast<uint8_t>(v >> shift));
        }
        return *this;
    }
    // Writes type code 7, then the signed value in eight bytes, most significant first, taken
    // through uint64_t so that negative values shift without sign extension.
    RawImage& S64(int64_t v)
    {
        U8(7);
        for (int shift = 56; shift >= 0; shift -= 8) {
            U8(static_cast<uint8_t>(static_cast<uint64_t>(v) >> shift));
        }
        return *this;
    }
    // Writes the length as a code-26 number, then the bytes, then a trailing zero byte. For
    // example, "wait" gives 1a 00 00 00 04, then w a i t, then 00.
    RawImage& Str(const std::string& utf8)
    {
        U32(26, static_cast<uint32_t>(utf8.size()));
        m_Bytes += utf8;
        return U8(0);
    }
    // Code 32 opens a list with its element count, and End writes code 33 to close it.
    RawImage& List(uint32_t count) { return U32(32, count); }
    RawImage& End() { return U8(33); }
    // Writes a label record: its name, its line, a fixed -1, its script's name and a fixed 0.
    RawImage& Label(const std::string& name, int32_t line, const std::string& script)
    {
        return Str(name).U32(5, line).U32(5, static_cast<uint32_t>(-1)).Str(script).U32(5, 0);
    }
    std::string m_Bytes;
};

class GxOvinImageTest : public GxGameFolderTest {};

} // namespace

// Saving, loading and saving again must give the same bytes. The text form, once loaded, must also
// save to those bytes, so both readers build the same image.
TEST_F(GxOvinImageTest, SavedImagesLoadBackIdenticalInBothForms)
{
    GxOvin source;
    GxBuildSampleImage(source);
    const std::string binary = SaveImageWith<GxContentBinaryWriter>(source);
    GxOvin loaded;
    GxContentBinaryReader reader(binary.data(), binary.size());
    ASSERT_TRUE(loaded.LoadImage(reader));
    // The loader must consume every byte and leave none unread.
    EXPECT_TRUE(reader.IsEnd());
    EXPECT_EQ(SaveImageWith<GxContentBinaryWriter>(loaded), binary);

    const std::string text = SaveImageWith<GxContentTextWriter>(source);
    GxOvin fromText;
    GxContentTextReader textReader(text.data(), text.size());
    ASSERT_TRUE(fromText.LoadImage(textReader));
    EXPECT_EQ(SaveImageWith<GxContentBinaryWriter>(fromText), binary);

    // Spot checks on the sample: an empty middle line, a token with positions but no string, a
    // negative integer, and a non-ASCII string.
    const GxOvinScript* main = loaded.FindScript(u"main.txt");
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->m_Lines.size(), 3u);
    EXPECT_TRUE(main->m_Lines[1].m_Tokens.empty());
    const GxOvinToken& ifToken = main->m_Lines[2].m_Tokens[0];
    EXPECT_EQ(ifToken.GetType(), TOKEN_IF);
    ASSERT_TRUE(ifToken.HasPositions());
    EXPECT_EQ(ifToken.GetPosition(1)->m_Pos, 1);
    EXPECT_FALSE(ifToken.HasStr());
    EXPECT_EQ(main->m_Lines[2].m_Tokens[1].m_Int, -7);
    EXPECT_EQ(main->m_Lines[2].m_Tokens[2].GetStr(), u"アリス「おはよう」");
    // The label resolves to the very script object held by the same GxOvin, so pointers are
    // compared.
    EXPECT_EQ(loaded.FindLabel(u"END")->m_Pos.m_Script, loaded.FindScript(u"sub.txt"));
    EXPECT_EQ(loaded.FindBuiltinDefinition(u"msg.show")->m_BuiltinIndex, 201);
}

// A token writes only the parts its flags name. Flags 0 gives just the flags and the type field,
// while flags 5 adds m_Int and m_Str.
TEST_F(GxOvinImageTest, TokenLayoutWritesOnlyTheFlaggedParts)
{
    GxMemoryFile file;
    GxContentTextWriter writer(file.Get());
    GxOvinToken plain = GxSampleToken(TOKEN_LESS);
    plain.SetType(TOKEN_LESS, 3);
    plain.SaveContent(writer);
    GxSampleToken(TOKEN_INT, 9, u"x").SaveContent(writer);
    EXPECT_EQ(file.Bytes(),
              "15\tm_Flags\t0\n06\tm_TokenTypeAndScope\t196654\n"
              "15\tm_Flags\t5\n06\tm_TokenTypeAndScope\t3\n07\tm_Int\t9\n1a\tm_Str\t1\t\"x\"\n");
    // A default-constructed token is end-of-script with an integer of 0.
    GxOvinToken defaults;
    EXPECT_EQ(defaults.GetType(), TOKEN_END_OF_SCRIPT);
    EXPECT_EQ(defaults.m_Int, 0);
}

TEST_F(GxOvinImageTest, HandWrittenImageLoadsWithFirstDuplicateWinning)
{
    RawImage image;
    // Two global labels named START, an empty list, and one builtin named wait with index 7. Then
    // the script a.txt appears twice, each copy with a local @here label on a different line and a
    // first line holding an integer token of 42.
    image.List(2).Label("START", 0, "a.txt").Label("START", 1, "a.txt").End();
    image.List(0).End();
    image.List(1).Str("wait").U32(5, 7).U32(5, -1).U32(5, 1).End();
    image.List(2);
    for (int copy = 0; copy < 2; ++copy) {
        image.Str("a.txt");
        image.List(1).Label("@here", copy, "a.txt").End();
        image.List(0).End();
        image.List(2);
        image.List(1).U32(21, 1).U32(6, TOKEN_INT).S64(42).End();
        image.List(0).End();
        image.End();
    }
    image.End();

    GxOvin ovin;
    GxContentBinaryReader reader(image.m_Bytes.data(), image.m_Bytes.size());
    ASSERT_TRUE(ovin.LoadImage(reader));
    EXPECT_EQ(ovin.FindLabel(u"START")->m_Pos.m_Line, 0);
    EXPECT_EQ(ovin.GetScripts().size(), 1u);
    const GxOvinScript* script = ovin.FindScript(u"a.txt");
    EXPECT_EQ(script->FindLabel(u"@here")->m_Pos.m_Line, 0);
    EXPECT_EQ(script->m_Lines[0].m_Tokens[0].m_Int, 42);
    EXPECT_EQ(ovin.FindBuiltinDefinition(u"wait")->m_BuiltinIndex, 7);
}

// Labels starting with @ are found only through their own script, while other labels are found
// from any script or from none. HasLabel matches case exactly. AddLabel and AddNamedValue refuse a
// name already present and keep the first value.
TEST_F(GxOvinImageTest, LocalLabelsAreFoundOnlyThroughTheirScript)
{
    GxOvin ovin;
    GxBuildSampleImage(ovin);
    const GxOvinScript* main = ovin.FindScript(u"main.txt");
    const GxOvinScript* sub = ovin.FindScript(u"sub.txt");
    EXPECT_NE(ovin.FindLabelInScript(u"@loop", main), nullptr);
    EXPECT_EQ(ovin.FindLabelInScript(u"@loop", sub), nullptr);
    EXPECT_EQ(ovin.FindLabelInScript(u"@loop", nullptr), nullptr);
    EXPECT_EQ(ovin.FindLabel(u"@loop"), nullptr);
    EXPECT_NE(ovin.FindLabelInScript(u"MAIN", sub), nullptr);
    EXPECT_NE(ovin.FindLabelAt(u"MAIN", nullptr), nullptr);
    EXPECT_TRUE(ovin.HasLabel(u"@loop", u"main.txt"));
    EXPECT_FALSE(ovin.HasLabel(u"@loop", u"missing.txt"));
    EXPECT_FALSE(ovin.HasLabel(u"main", u"main.txt"));
    EXPECT_FALSE(ovin.AddLabel(GxSampleLabel(u"MAIN", u"sub.txt", 1)));
    EXPECT_TRUE(ovin.AddNamedValue(u"v", GxOvinVariable::FromInt(3)));
    EXPECT_FALSE(ovin.AddNamedValue(u"v", GxOvinVariable::FromInt(4)));
    EXPECT_EQ(ovin.FindNamedValue(u"v")->GetInt64(), 3);
}

TEST_F(GxOvinImageTest, DamagedImagesFailWithoutRunningOn)
{
    GxOvin source;
    GxBuildSampleImage(source);
    const std::string binary = SaveImageWith<GxContentBinaryWriter>(source);
    // Every truncation, from empty to one byte short, must fail rather than load a partial image.
    for (size_t size = 0; size < binary.size(); ++size) {
        GxOvin ovin;
        GxContentBinaryReader reader(binary.data(), size);
        EXPECT_FALSE(ovin.LoadImage(reader)) << size;
    }
    // A list whose count is all ones, followed immediately by its end code. The count is refused
    // against the remaining data and logged.
    const std::string huge("\x20\xff\xff\xff\xff\x21", 6);
    GxOvin ovin;
    GxContentBinaryReader reader(huge.data(), huge.size());
    EXPECT_FALSE(ovin.LoadImage(reader));
    EXPECT_TRUE(m_Log.Contains(u"GxContentReader/Count Exceeds Data"));
}

// LoadCompiledImage reads bincode/ovincode.zar in the game folder. It fails with a log line when
// the file is missing and fails again when the file is empty.
TEST_F(GxOvinImageTest, LoadCompiledImageCreatesTheVariables)
{
    GxOvin ovin;
    GxOvinWorkerVariables worker(&ovin);
    EXPECT_FALSE(LoadCompiledImage(ovin, worker));
    EXPECT_TRUE(m_Log.Contains(u"File open error or not exist:"));

    GxOvin source;
    GxBuildSampleImage(source);
    WriteFile("bincode/ovincode.zar", SaveImageWith<GxContentBinaryWriter>(source));
    ASSERT_TRUE(LoadCompiledImage(ovin, worker));
    // After loading, extern variables live in the engine's table, while globals such as g and each
    // script's statics live in the worker, with one entity for each of the two scripts.
    EXPECT_EQ(ovin.GetExternVariables().Find(u"seen")->m_Value.GetArraySize(), 3u);
    EXPECT_EQ(ovin.GetExternVariables().Find(u"g"), nullptr);
    EXPECT_EQ(worker.GetGlobalVariables().Find(u"g")->m_Value.GetInt64(), 5);
    ASSERT_EQ(worker.m_pScriptEntity.size(), 2u);
    EXPECT_NE(worker.FindScriptEntity(u"main.txt")->m_Variables.Find(u"count"), nullptr);
    EXPECT_EQ(worker.FindScriptEntity(u"main.txt")->m_Script, ovin.FindScript(u"main.txt"));

    WriteFile("bincode/ovincode.zar", "");
    EXPECT_FALSE(LoadCompiledImage(ovin, worker));
}

namespace {

class GxOvinCompileTest : public GxGameFolderTest {
protected:
    // A stand-in compiler that records its arguments and exits with `code`.
    void WriteCompiler(const std::string& name, int code)
    {
        WriteFile(name, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > args.txt\nexit " + std::to_string(code) +
                            "\n");
        chmod(Path(name).c_str(), 0755);
    }
};

} // namespace

TEST_F(GxOvinCompileTest, RunsTheCompilerBesideTheGameWithItsArguments)
{
    // With no compiler in the folder, CompileScripts returns 1 and logs the start-up failure.
    EXPECT_EQ(CompileScripts(), 1);
    EXPECT_TRUE(m_Log.Contains(u"スクリプトコンパイラの起動に失敗しました\n"));

    WriteCompiler("zadevuzi", 0);
    EXPECT_EQ(CompileScripts(), 0);
    const std::string folder = std::filesystem::current_path().string() + "/";
    // The compiler receives the absolute scripts and bincode folders, each ending in "/", followed
    // by -a and -mc.
    EXPECT_EQ(ReadFile("args.txt"), folder + "scripts\n" + folder + "bincode\n-a\n-mc\n");

    // Once zadevuzi.exe also exists, its exit code 3 is returned, so the .exe is the one run. A
    // nonzero code is logged as a compile error, and the old scripts keep running.
    WriteCompiler("zadevuzi.exe", 3);
    m_Log.Clear();
    EXPECT_EQ(CompileScripts(), 3);
    EXPECT_TRUE(m_Log.Contains(u"コンパイル時にエラーが発生したため古いスクリプトを実行しています\n"));

    GxSystemConfig config;
    // A default configuration does not run the compiler and returns no exit code.
    EXPECT_EQ(CompileScriptsIfEnabled(config), std::nullopt);
}
