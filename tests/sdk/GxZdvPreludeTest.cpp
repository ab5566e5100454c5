// The builtin numbers compiled scripts carry: the whole table is pinned
// here, so adding, removing or reordering a builtin in the engine can never
// silently change the number an existing script was compiled with.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "GxZdvPrelude.h"
#include "base/GxString.h"
#include "script/GxOvinBuiltinRanges.h"

namespace {

// One builtin name with the number compiled scripts must keep for it.
struct PinnedBuiltin {
    const char* name;
    int64_t number;
};

// The numbers as they stand, written out rather than computed from the
// engine's tables, so that a change there shows up here.
constexpr PinnedBuiltin kPinned[] = {
    {"int", 1}, {"float", 2}, {"str", 3}, {"isarray", 4}, {"count", 5}, {"print", 6}, {"debuglog", 7},
    {"errorlog", 8}, {"fileexists", 9}, {"filesize", 10}, {"strlen", 11}, {"substr", 12}, {"tolower", 13},
    {"toupper", 14}, {"strfind", 15}, {"haslabel", 16}, {"dumpvars", 17}, {"localeid", 20}, {"timezonename", 21},
    {"timezonebias", 22}, {"time", 23}, {"year", 24}, {"month", 25}, {"day", 26}, {"hour", 27}, {"minute", 28},
    {"second", 29}, {"weekday", 30}, {"yearday", 31}, {"curdir", 32}, {"jump", 64}, {"jumpif", 65}, {"gosub", 66},
    {"gosubif", 67}, {"return", 68}, {"returnif", 69}, {"end", 70}, {"result", 71}, {"sign", 100}, {"abs", 101},
    {"fsign", 102}, {"fabs", 103}, {"fmod", 104}, {"pow", 105}, {"sqrt", 106}, {"exp", 107}, {"log", 108},
    {"rand", 300}, {"getsavedir", 500}, {"getcurseqname", 501}, {"getprevseqname", 502}, {"getcurseqparam0", 503},
    {"getcurseqparam1", 504}, {"getprevseqparam0", 505}, {"getprevseqparam1", 506}, {"getlastselect", 507},
    {"getdialogresult", 508}, {"getdebugmodeflag", 509}, {"setgamedatatitle", 510}, {"getgamedatatitle", 511},
    {"getreplaymode", 512}, {"getpassedlabel", 513}, {"setnameidentifymode", 514}, {"dlg", 515}, {"msg", 516},
    {"msgn", 517}, {"msg.show", 518}, {"msg.hide", 519}, {"msg.clear", 520}, {"text", 521}, {"sp.color", 1000},
    {"sp.alpha", 1001}, {"sp.blend", 1002}, {"sp.lcg", 1003}, {"sp.lnc", 1004}, {"sp.wa", 1005},
    {"sp.shake", 1006}, {"sp.shake_end", 1007}, {"stand", 1008}, {"bg", 1100}, {"bg.color", 1101},
    {"bg.act_move", 1102}, {"bg.wa", 1103}, {"ev", 1104}, {"ev.color", 1105}, {"ev.act_move", 1106},
    {"ev.wa", 1107}, {"fin", 1300}, {"fout", 1301}, {"flash", 1302}, {"flash.wa", 1303}, {"shake", 1304},
    {"shake.end", 1305}, {"mv", 1400}, {"mv.wa", 1401}, {"mv.autostop", 1402}, {"bgm", 1500}, {"bgm.wa", 1501},
    {"bgv", 1502}, {"bgv.wa", 1503}, {"se", 1504}, {"se_0", 1505}, {"se_1", 1506}, {"se_2", 1507}, {"se_3", 1508},
    {"se.wa", 1509}, {"vo", 1510}, {"vo_0", 1511}, {"vo_1", 1512}, {"vo_2", 1513}, {"vo_3", 1514}, {"vo.wa", 1515},
    {"sel", 2000}, {"sel.go", 2001}, {"sel.gosub", 2002}, {"sel.visible", 2003}, {"sel.enable", 2004},
    {"sel.cancel", 2005}, {"sel.hash", 2006}, {"wa.click", 2100}, {"wa.time", 2101}, {"wa.layer", 2102},
    {"rp.set", 2200}, {"rp.unset", 2201}, {"rp.setall", 2202}, {"rp.unsetall", 2203}, {"rp.end", 2204},
    {"cg.set", 2205}, {"cg.setgroup", 2206}, {"cg.setall", 2207}, {"cg.unsetall", 2208}, {"jumptotitle", 10000},
    {"setextraoption", 10001}, {"getextraoption", 10002},
};

// Every "# BUILTIN name = number" line of the prelude.
std::map<std::string, int64_t> DeclaredBuiltins()
{
    // The prelude source is UTF-16; converting it to UTF-8 lets standard streams split it into
    // lines and words.
    std::istringstream prelude(GxUtf16ToUtf8(GxZdvPreludeSource()));
    std::map<std::string, int64_t> declared;
    std::string line;
    while (std::getline(prelude, line)) {
        std::istringstream words(line);
        std::string hash, keyword, name, equals;
        int64_t number = 0;
        // Lines that do not split into four words and a number, such as other declarations or
        // comments, fail the read and are skipped.
        if (words >> hash >> keyword >> name >> equals >> number && hash == "#" && keyword == "BUILTIN") {
            // emplace returns false for a name already present, so a second declaration fails the
            // test and keeps the first number.
            EXPECT_TRUE(declared.emplace(name, number).second) << "declared twice: " << name;
        }
    }
    return declared;
}

TEST(GxZdvPreludeTest, EveryBuiltinKeepsItsPinnedNumber)
{
    // A copy, because matched entries are erased below.
    std::map<std::string, int64_t> declared = DeclaredBuiltins();
    for (const PinnedBuiltin& pinned : kPinned) {
        auto it = declared.find(pinned.name);
        // ASSERT ends the test at the first pinned name that is no longer declared.
        ASSERT_NE(it, declared.end()) << pinned.name << " is no longer declared";
        EXPECT_EQ(it->second, pinned.number) << pinned.name;
        // Erasing each match leaves, after the loop, only declared names that kPinned does not
        // list.
        declared.erase(it);
    }
    // Each leftover is a builtin declared but not pinned, reported as its own failure.
    for (const auto& [name, number] : declared) {
        ADD_FAILURE() << "new builtin " << name << " = " << number << " must be pinned here as well";
    }
}

TEST(GxZdvPreludeTest, EveryNamedBuiltinsNumberLiesInTheRangeThatAcceptsIt)
{
    // For every range, each named builtin's number must lie between first and last inclusive, and
    // GxOvinIsBuiltinNameInRange must agree for that name and number.
    for (const GxOvinBuiltinRange& range : GxOvinBuiltinRanges()) {
        for (const GxOvinBuiltinName& builtin : range.names) {
            EXPECT_GE(builtin.index, range.first) << GxUtf16ToUtf8(builtin.name);
            EXPECT_LE(builtin.index, range.last) << GxUtf16ToUtf8(builtin.name);
            EXPECT_TRUE(GxOvinIsBuiltinNameInRange(builtin.index, builtin.name)) << GxUtf16ToUtf8(builtin.name);
        }
    }
}

} // namespace
