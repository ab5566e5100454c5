// The operations the scene builtin groups share; see GxAvgSceneBuiltins.h.
#include <cmath>

#include "data/GxDatabases.h"
#include "script/GxOvinBuiltinCall.h"
#include "seq/GxAvgSceneBuiltins.h"

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

bool IsNumber(const GxOvinVariable& value)
{
    // Int and Float arguments are used as coordinates directly; any Str, even "L", goes through
    // PositionWord.
    return value.GetValueType() == GxOvinVariable::Int || value.GetValueType() == GxOvinVariable::Float;
}

// The position word of a text argument; 0 for a number, none or a longer text.
char16_t PositionWord(const GxOvinVariable& value)
{
    // Only a one-character text yields its character; "LL" or an empty text gives 0, which no
    // switch case matches.
    const std::u16string* text = value.GetValueType() == GxOvinVariable::Str ? value.GetText() : nullptr;
    return text && text->size() == 1 ? (*text)[0] : u'\0';
}

// What is left of `screen` beside content of `size`, whole and halved.
float Room(int screen, int size)
{
    // The result is negative when content is wider than the screen: width 1200 gives -176 for "R"
    // and -88 for "M".
    return std::trunc(static_cast<float>(screen - size));
}

}  // namespace

float GxAvgResolveScreenX(const GxOvinVariable& argument, float fallback, int width)
{
    if (IsNumber(argument)) {
        return static_cast<float>(argument.GetFloat());
    }
    switch (PositionWord(argument)) {
    case u'L': return 0.0f;
    // Centres the content: width 300 gives (1024 - 300) * 0.5 = 362.
    case u'M': return Room(kScreenWidth, width) * 0.5f;
    case u'R': return Room(kScreenWidth, width);
    default: return fallback;
    }
}

float GxAvgResolveScreenY(const GxOvinVariable& argument, int height)
{
    if (IsNumber(argument)) {
        return static_cast<float>(argument.GetFloat());
    }
    switch (PositionWord(argument)) {
    case u'T': return 0.0f;
    case u'M': return Room(kScreenHeight, height) * 0.5f;
    // Any other word, or none, puts the content on the bottom edge: height 200 gives 568.
    default: return Room(kScreenHeight, height);
    }
}

int GxAvgFindCharacter(const GxDatabases& tables, std::u16string_view name)
{
    const DBAvgChar& characters = tables.avgChar;
    // Rows are scanned upward, so the lowest matching row wins; a row with an empty name never
    // matches, even an empty `name`.
    for (int row = 0; row < characters.GetCapacity(); ++row) {
        const std::u16string& rowName = characters.GetRow(row)->CharName;
        if (!rowName.empty() && rowName == name) {
            return row;
        }
    }
    return -1;
}

uint32_t GxAvgColorArgument(GxOvinBuiltinCall& call, uint32_t index)
{
    if (!call.IsGiven(index)) {
        return 0xFFFFFFFFu;
    }
    // Alpha is forced to 0xFF and higher bits are dropped: 0x12345678 gives 0xFF345678.
    return 0xFF000000u | (static_cast<uint32_t>(call.Arg(index).GetInt64()) & 0x00FFFFFFu);
}
