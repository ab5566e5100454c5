/*
 * Keeps fixed tables of builtin names, each paired with its declared index, grouped into index
 * ranges listed in rising order. GxOvinFindBuiltinRange scans the ranges in turn for the one
 * holding an index. GxOvinIsBuiltinNameInRange then compares a name only with the names of that
 * range, not with the index each name carries. GxOvinBuiltinRanges hands out the whole list.
 * Indices below 300 fall in no range.
 */
#include "script/GxOvinBuiltinRanges.h"

#include <limits>

namespace {

constexpr GxOvinBuiltinName kRandom[] = {
    {u"rand", 300},
};
// The message builtins registered in GxOvinBuiltinMessage.cpp are declared here too, as 516 to
// 521.
constexpr GxOvinBuiltinName kSystem[] = {
    {u"getsavedir", 500}, {u"getcurseqname", 501}, {u"getprevseqname", 502}, {u"getcurseqparam0", 503},
    {u"getcurseqparam1", 504}, {u"getprevseqparam0", 505}, {u"getprevseqparam1", 506}, {u"getlastselect", 507},
    {u"getdialogresult", 508}, {u"getdebugmodeflag", 509}, {u"setgamedatatitle", 510}, {u"getgamedatatitle", 511},
    {u"getreplaymode", 512}, {u"getpassedlabel", 513}, {u"setnameidentifymode", 514}, {u"dlg", 515}, {u"msg", 516},
    {u"msgn", 517}, {u"msg.show", 518}, {u"msg.hide", 519}, {u"msg.clear", 520}, {u"text", 521},
};
constexpr GxOvinBuiltinName kStand[] = {
    {u"sp.color", 1000}, {u"sp.alpha", 1001}, {u"sp.blend", 1002}, {u"sp.lcg", 1003}, {u"sp.lnc", 1004},
    {u"sp.wa", 1005}, {u"sp.shake", 1006}, {u"sp.shake_end", 1007}, {u"stand", 1008},
};
constexpr GxOvinBuiltinName kBackground[] = {
    {u"bg", 1100}, {u"bg.color", 1101}, {u"bg.act_move", 1102}, {u"bg.wa", 1103}, {u"ev", 1104}, {u"ev.color", 1105},
    {u"ev.act_move", 1106}, {u"ev.wa", 1107},
};
constexpr GxOvinBuiltinName kScreen[] = {
    {u"fin", 1300}, {u"fout", 1301}, {u"flash", 1302}, {u"flash.wa", 1303}, {u"shake", 1304}, {u"shake.end", 1305},
};
constexpr GxOvinBuiltinName kMovie[] = {
    {u"mv", 1400}, {u"mv.wa", 1401}, {u"mv.autostop", 1402},
};
constexpr GxOvinBuiltinName kSound[] = {
    {u"bgm", 1500}, {u"bgm.wa", 1501}, {u"bgv", 1502}, {u"bgv.wa", 1503}, {u"se", 1504}, {u"se_0", 1505},
    {u"se_1", 1506}, {u"se_2", 1507}, {u"se_3", 1508}, {u"se.wa", 1509}, {u"vo", 1510}, {u"vo_0", 1511},
    {u"vo_1", 1512}, {u"vo_2", 1513}, {u"vo_3", 1514}, {u"vo.wa", 1515},
};
constexpr GxOvinBuiltinName kSelect[] = {
    {u"sel", 2000}, {u"sel.go", 2001}, {u"sel.gosub", 2002}, {u"sel.visible", 2003}, {u"sel.enable", 2004},
    {u"sel.cancel", 2005}, {u"sel.hash", 2006},
};
constexpr GxOvinBuiltinName kWait[] = {
    {u"wa.click", 2100}, {u"wa.time", 2101}, {u"wa.layer", 2102},
};
constexpr GxOvinBuiltinName kUnlock[] = {
    {u"rp.set", 2200}, {u"rp.unset", 2201}, {u"rp.setall", 2202}, {u"rp.unsetall", 2203}, {u"rp.end", 2204},
    {u"cg.set", 2205}, {u"cg.setgroup", 2206}, {u"cg.setall", 2207}, {u"cg.unsetall", 2208},
};
constexpr GxOvinBuiltinName kTitle[] = {
    {u"jumptotitle", 10000}, {u"setextraoption", 10001}, {u"getextraoption", 10002},
};

// Bounds are inclusive on both ends and do not overlap. Indices 1600 to 1999 and 2400 to 9999 fall
// in no range, and the title range runs to the int64 maximum, so every index from 10000 up belongs
// to it. For example 1250 lies in 1100..1299 and finds the background range.
const GxOvinBuiltinRange kRanges[] = {
    {300, 499, kRandom},     {500, 999, kSystem},     {1000, 1099, kStand}, {1100, 1299, kBackground},
    {1300, 1399, kScreen},   {1400, 1499, kMovie},    {1500, 1599, kSound}, {2000, 2099, kSelect},
    {2100, 2199, kWait},     {2200, 2399, kUnlock},
    {10000, std::numeric_limits<int64_t>::max(), kTitle},
};

} // namespace

const GxOvinBuiltinRange* GxOvinFindBuiltinRange(int64_t index)
{
    for (const GxOvinBuiltinRange& range : kRanges) {
        // The first range whose bounds hold the index wins; with no overlap, at most one can
        // match.
        if (index >= range.first && index <= range.last) {
            return &range;
        }
    }
    return nullptr;
}

// Index 1250 with "bg" gives true; index 1000 with "bg" gives false, since the stand range lacks
// it; index 100 gives false, since no range holds it.
bool GxOvinIsBuiltinNameInRange(int64_t index, std::u16string_view name)
{
    const GxOvinBuiltinRange* range = GxOvinFindBuiltinRange(index);
    if (!range) {
        return false;
    }
    // Linear scan over the range's names; the case must match exactly.
    for (const GxOvinBuiltinName& candidate : range->names) {
        if (candidate.name == name) {
            return true;
        }
    }
    return false;
}

std::span<const GxOvinBuiltinRange> GxOvinBuiltinRanges()
{
    return kRanges;
}
