/*
 * Builds the prelude as script source text. It writes a "# BUILTIN name = index" line for each
 * kGeneral entry, then one for every name of every range from GxOvinBuiltinRanges, in that order.
 * Each line has the shape CollectLine accepts as a builtin declaration, so the prelude is compiled
 * like any other source.
 */
#include "GxZdvPrelude.h"

#include "base/GxFormat.h"
#include "script/GxOvinBuiltinRanges.h"

namespace {

// Pairs a readable name with a general builtin index. CollectLine accepts such indices for any
// name, without the range check.
struct GeneralBuiltin {
    const char16_t* name;
    int index;
};

// Readable names for the general builtins (chosen by index alone).
constexpr GeneralBuiltin kGeneral[] = {
    {u"int", 1},          {u"float", 2},        {u"str", 3},          {u"isarray", 4},     {u"count", 5},
    {u"print", 6},        {u"debuglog", 7},     {u"errorlog", 8},     {u"fileexists", 9},  {u"filesize", 10},
    {u"strlen", 11},      {u"substr", 12},      {u"tolower", 13},     {u"toupper", 14},    {u"strfind", 15},
    {u"haslabel", 16},    {u"dumpvars", 17},    {u"localeid", 20},    {u"timezonename", 21}, {u"timezonebias", 22},
    {u"time", 23},        {u"year", 24},        {u"month", 25},       {u"day", 26},        {u"hour", 27},
    {u"minute", 28},      {u"second", 29},      {u"weekday", 30},     {u"yearday", 31},    {u"curdir", 32},
    {u"jump", 64},        {u"jumpif", 65},      {u"gosub", 66},       {u"gosubif", 67},    {u"return", 68},
    {u"returnif", 69},    {u"end", 70},         {u"result", 71},      {u"sign", 100},      {u"abs", 101},
    {u"fsign", 102},      {u"fabs", 103},       {u"fmod", 104},       {u"pow", 105},       {u"sqrt", 106},
    {u"exp", 107},        {u"log", 108},
};

} // namespace

std::u16string GxZdvPreludeSource()
{
    // The text begins with a "//" line, which the compiler skips as a comment.
    std::u16string source = u"// Builtins chosen by index alone.\n";
    for (const GeneralBuiltin& builtin : kGeneral) {
        source += GxFormatText(u"# BUILTIN %s = %d\n", builtin.name, builtin.index);
    }
    source += u"// Builtins chosen by range and name, each with its fixed number.\n";
    for (const GxOvinBuiltinRange& range : GxOvinBuiltinRanges()) {
        for (const GxOvinBuiltinName& builtin : range.names) {
            source += GxFormatText(u"# BUILTIN %s = %I64d\n", builtin.name, builtin.index);
        }
    }
    return source;
}
