/*
 * Produces shared sample content: a call sequence writing a value of each content type through a
 * GxContentWriterBase, and a small script image built into a GxOvin. The token and label helpers
 * fill in defaults. GxBuildSampleImage combines them with variable and builtin definitions and two
 * scripts handed over by unique_ptr.
 */
#include "support/GxContentSamples.h"

#include <cstdint>

#include "data/GxContentWriterBase.h"
#include "script/GxOvin.h"

namespace {

// A script with only its name set; everything else keeps its defaults.
std::unique_ptr<GxOvinScript> SampleScript(std::u16string name)
{
    auto script = std::make_unique<GxOvinScript>();
    script->m_ScriptName = std::move(name);
    return script;
}

} // namespace

void GxWriteEveryContentType(GxContentWriterBase& w, std::string_view tag)
{
    // Only the first six bytes are set and the other 34 are zero, so the block mixes zeros with
    // the byte extremes.
    const uint8_t block[40] = {0, 1, 2, 0xfe, 0xff, 7};
    w.WriteHeader(tag, 7);
    // Values sit at the edges of their types: top and bottom bits, negative components, fractional
    // floats.
    w.WriteBit32("m_Bits", 0x80000001u);
    w.WritePoint4("m_P4", {1, -2, 3, -4});
    w.WritePoint3("m_P3", {5, 6, -7});
    w.WritePoint2("m_P2", {-8, 9});
    w.WriteFRect("m_FRect", {0.5f, 1.25f, -2, 3});
    w.WriteRect("m_Rect", {-1, 2, 300, 400});
    w.WriteMatrix("m_Matrix", kGxSampleMatrix);
    w.WriteFColor("m_Color", {0.25f, 0.5f, 0.75f, 1});
    w.WriteQuat("m_Quat", {0, 0.5f, 0, 1});
    w.WriteVector4("m_V4", {1, 2, 3, 4});
    w.WriteVector3("m_V3", {-1, -2, -3});
    w.WriteVector2("m_V2", {0.125f, 8});
    w.WriteBool("m_Flag", true);
    w.WriteF64("m_F64", -1234.5);
    w.WriteF32("m_F32", 3.75f);
    // Each integer width is written at its limit, e.g. U64 max and S64 min, so the full range is
    // exercised.
    w.WriteU64("m_U64", UINT64_MAX);
    w.WriteS64("m_S64", INT64_MIN);
    w.WriteU32("m_U32", 4000000000u);
    w.WriteS32("m_S32", -2000000000);
    w.WriteU16("m_U16", 65535);
    w.WriteS16("m_S16", -32768);
    w.WriteU8("m_U8", 255);
    w.WriteS8("m_S8", -128);
    // The list is declared with 2 entries and gets exactly the two strings before ListEnd.
    w.ListBegin("m_List", "", 2);
    // Non-ASCII text mixed with tab, double quote, backslash, apostrophe and line-break control
    // characters.
    w.WriteString("m_Wide", u"あい\tう\"\\'\n\r\f");
    w.WriteString("m_Narrow", "\x82\xa0");  // "あ" in CP932
    w.ListEnd();
    // One tree with one stratum holding the byte block; begin and end calls nest in pairs.
    w.TreeBegin("m_Tree", "");
    w.TreeStratumBegin();
    w.WriteBinary("m_Block", block, sizeof(block));
    w.TreeStratumEnd();
    w.TreeEnd();
    // A zero-length block written from a valid pointer.
    w.WriteBinary("m_Empty", block, 0);
    w.WriteS32("m_Last", 42);
}

GxOvinToken GxSampleToken(uint16_t type, int64_t value, std::u16string_view text)
{
    GxOvinToken token;
    token.SetType(type);
    token.m_Int = value;
    // Empty text leaves the string unset, so the image has tokens both with and without text.
    if (!text.empty()) {
        token.SetStr(text);
    }
    return token;
}

GxOvinLabelDefinition GxSampleLabel(std::u16string name, std::u16string script, int32_t line)
{
    GxOvinLabelDefinition label;
    label.m_Name = std::move(name);
    label.m_Pos.m_ScriptName = std::move(script);
    label.m_Pos.m_Line = line;
    // Every sample label gets scope 2.
    label.m_Scope = 2;
    return label;
}

void GxBuildSampleImage(GxOvin& ovin)
{
    // Two global labels in different scripts: MAIN at index 0 of main.txt and END at index 1 of
    // sub.txt.
    ovin.AddLabel(GxSampleLabel(u"MAIN", u"main.txt", 0));
    ovin.AddLabel(GxSampleLabel(u"END", u"sub.txt", 1));
    GxOvinVariableDefinition global;
    global.m_Name = u"g";
    global.m_Scope = SCOPE_GLOBAL_INGAME;
    global.m_InitValue.SetInt(5);
    ovin.AddVariableDefinition(global);
    // Copies global, so seen also starts at 5 but is an extern permanent array of 3.
    GxOvinVariableDefinition externPerman = global;
    externPerman.m_Name = u"seen";
    externPerman.m_Scope = SCOPE_EXTERN_PERMAN;
    externPerman.m_ArraySize = 3;
    ovin.AddVariableDefinition(externPerman);
    GxOvinBuiltinDefinition builtin;
    builtin.m_Name = u"msg.show";
    builtin.m_BuiltinIndex = 201;
    ovin.AddBuiltinDefinition(builtin);

    auto main = SampleScript(u"main.txt");
    // A local label kept in the script's own table, keyed by its name.
    main->m_pLabelDefine.emplace(u"@loop", GxSampleLabel(u"@loop", u"main.txt", 2));
    GxOvinVariableDefinition counter;
    counter.m_Name = u"count";
    counter.m_Scope = SCOPE_STATIC_INGAME;
    counter.m_ScriptName = u"main.txt";
    main->m_VariableDefine.push_back(counter);
    // Index 1 stays empty; index 0 gets the MAIN label token, and index 2 gets an if, an integer
    // and a text token.
    main->m_Lines.resize(3);
    main->m_Lines[0].m_Tokens.push_back(GxSampleToken(TOKEN_LABEL, 0, u"MAIN"));
    GxOvinToken condition = GxSampleToken(TOKEN_IF);
    // Only the if token gets Position(1) set, to {0, 1}.
    condition.Position(1) = {0, 1};
    main->m_Lines[2].m_Tokens.push_back(std::move(condition));
    main->m_Lines[2].m_Tokens.push_back(GxSampleToken(TOKEN_INT, -7));
    main->m_Lines[2].m_Tokens.push_back(GxSampleToken(TOKEN_TEXT, 0, u"アリス「おはよう」"));
    ovin.AddScript(std::move(main));
    auto sub = SampleScript(u"sub.txt");
    sub->m_Lines.resize(2);
    // sub.txt has an empty first line and ends with the end-of-script token.
    sub->m_Lines[1].m_Tokens.push_back(GxSampleToken(TOKEN_END_OF_SCRIPT));
    ovin.AddScript(std::move(sub));
}
