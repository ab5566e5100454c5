// Character commands: a bare word naming a character, such as Alice(...) or
// Alice.color(...), is a call of a character builtin ("sp.lcg", or "sp." and
// the command after the dot) with the character's name put in front of the
// arguments. The engine runs them and the compiler checks them with the same
// reading of the word and the same compiled form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script/GxOvinToken.h"
#include "script/GxOvinVariable.h"

class GxOvin;
class GxOvinScript;

struct GxOvinCharacterWord {
    // The word's base name: after its last "\", "/" or ":", before the
    // first "." after that.
    std::u16string character;
    // Lower-cased: "sp" and the part from the word's last "." when a "."
    // is its last separator, else "sp.lcg".
    std::u16string builtin;
};

GxOvinCharacterWord GxOvinReadCharacterWord(std::u16string_view word);

// Compiles the command at `pos` (the word, "(", the arguments, ")") into
// `out` as a call of the builtin `index` with the character as argument 0;
// `pos` ends after the ")". False after the engine's compiler reported why.
bool GxOvinCompileCharacterCommand(GxOvin& ovin, const GxOvinScript& script, GxOvinRunPos& pos,
                                   const GxOvinCharacterWord& word, int32_t index, std::vector<GxOvinVariable>& out);
