/*
 * Splits a character word into a character name and a builtin name, then compiles a call to that
 * builtin with the character as its first argument. "chara/aoi.Wa" gives character "aoi" and
 * builtin "sp.wa"; "aoi" gives "aoi" and "sp.lcg". Compiling skips the word and the open paren,
 * pushes the character, compiles the argument list and raises its count by one. It then emits the
 * builtin call with the index and name, and expects the close paren.
 */
#include "script/GxOvinCharacterCommand.h"

#include "base/GxString.h"
#include "script/GxOvinCompiler.h"
#include "script/GxOvinOpcode.h"

GxOvinCharacterWord GxOvinReadCharacterWord(std::u16string_view word)
{
    // The character comes from the part after the last \, / or :, cut at its first dot.
    const size_t lastSeparator = word.find_last_of(u"\\/:");
    const std::u16string_view base =
        lastSeparator == std::u16string_view::npos ? word : word.substr(lastSeparator + 1);
    GxOvinCharacterWord read;
    read.character = base.substr(0, base.find(u'.'));
    // The builtin suffix counts only when the last dot comes after every separator: "dir.x/aoi"
    // ends in '/', so it gets "sp.lcg".
    const size_t last = word.find_last_of(u".\\/:");
    read.builtin = last != std::u16string_view::npos && word[last] == u'.'
                       ? GxFoldAsciiLower(u"sp" + std::u16string(word.substr(last)))
                       : u"sp.lcg";
    return read;
}

bool GxOvinCompileCharacterCommand(GxOvin& ovin, const GxOvinScript& script, GxOvinRunPos& pos,
                                   const GxOvinCharacterWord& word, int32_t index, std::vector<GxOvinVariable>& out)
{
    GxOvinCompiler compiler(ovin, script, pos, out);
    if (!compiler.Phase_Skip(TOKEN_UNKNOWN_WORD) || !compiler.Phase_Skip(TOKEN_OPEN_PAREN)) {
        return false;
    }
    // The character is pushed before Phase_Element compiles the arguments, so it becomes the first
    // argument.
    compiler.EmitOpcode(OPC_PUSH_STR);
    compiler.EmitStr(word.character);
    if (!compiler.Phase_Element()) {
        return false;
    }
    // Phase_Element ends with the argument count; the character is one more.
    GxOvinVariable& count = out.back();
    // For aoi.wa(1, 2), Phase_Element leaves a count of 2, which becomes 3 with the character.
    count.SetInt(count.GetInt64() + 1);
    compiler.EmitOpcode(OPC_CALL_BUILTIN);
    compiler.EmitInt(index);
    compiler.EmitStr(word.builtin);
    return compiler.Phase_Skip(TOKEN_CLOSE_PAREN);
}
