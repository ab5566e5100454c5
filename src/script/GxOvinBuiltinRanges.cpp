#include "script/GxOvinBuiltinRanges.h"

#include <limits>

namespace {

using namespace std::string_view_literals;

constexpr std::u16string_view kRandom[] = {u"rand"sv};
constexpr std::u16string_view kSystem[] = {
    u"getsavedir"sv,       u"getcurseqname"sv,    u"getprevseqname"sv,     u"getcurseqparam0"sv,
    u"getcurseqparam1"sv,  u"getprevseqparam0"sv, u"getprevseqparam1"sv,   u"getlastselect"sv,
    u"getdialogresult"sv,  u"getdebugmodeflag"sv, u"setgamedatatitle"sv,   u"getgamedatatitle"sv,
    u"getreplaymode"sv,    u"getpassedlabel"sv,   u"setnameidentifymode"sv, u"dlg"sv,
    u"msg"sv,              u"msgn"sv,             u"msg.show"sv,           u"msg.hide"sv,
    u"msg.clear"sv,        u"text"sv,
};
constexpr std::u16string_view kStand[] = {u"sp.color"sv, u"sp.alpha"sv, u"sp.blend"sv,       u"sp.lcg"sv, u"sp.lnc"sv,
                                          u"sp.wa"sv,    u"sp.shake"sv, u"sp.shake_end"sv, u"stand"sv};
constexpr std::u16string_view kBackground[] = {u"bg"sv, u"bg.color"sv, u"bg.act_move"sv, u"bg.wa"sv,
                                               u"ev"sv, u"ev.color"sv, u"ev.act_move"sv, u"ev.wa"sv};
constexpr std::u16string_view kScreen[] = {u"fin"sv,      u"fout"sv,  u"flash"sv,
                                           u"flash.wa"sv, u"shake"sv, u"shake.end"sv};
constexpr std::u16string_view kMovie[] = {u"mv"sv, u"mv.wa"sv, u"mv.autostop"sv};
constexpr std::u16string_view kSound[] = {u"bgm"sv,  u"bgm.wa"sv, u"bgv"sv,  u"bgv.wa"sv, u"se"sv,   u"se_0"sv,
                                          u"se_1"sv, u"se_2"sv,   u"se_3"sv, u"se.wa"sv,  u"vo"sv,   u"vo_0"sv,
                                          u"vo_1"sv, u"vo_2"sv,   u"vo_3"sv, u"vo.wa"sv};
constexpr std::u16string_view kSelect[] = {u"sel"sv,         u"sel.go"sv,     u"sel.gosub"sv, u"sel.visible"sv,
                                           u"sel.enable"sv, u"sel.cancel"sv, u"sel.hash"sv};
constexpr std::u16string_view kWait[] = {u"wa.click"sv, u"wa.time"sv, u"wa.layer"sv};
constexpr std::u16string_view kUnlock[] = {u"rp.set"sv,  u"rp.unset"sv,      u"rp.setall"sv,
                                           u"rp.unsetall"sv, u"rp.end"sv,     u"cg.set"sv,
                                           u"cg.setgroup"sv, u"cg.setall"sv, u"cg.unsetall"sv};
constexpr std::u16string_view kTitle[] = {u"jumptotitle"sv, u"setextraoption"sv, u"getextraoption"sv};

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
        if (index >= range.first && index <= range.last) {
            return &range;
        }
    }
    return nullptr;
}

bool GxOvinIsBuiltinNameInRange(int64_t index, std::u16string_view name)
{
    const GxOvinBuiltinRange* range = GxOvinFindBuiltinRange(index);
    if (!range) {
        return false;
    }
    for (const std::u16string_view candidate : range->names) {
        if (candidate == name) {
            return true;
        }
    }
    return false;
}

std::span<const GxOvinBuiltinRange> GxOvinBuiltinRanges()
{
    return kRanges;
}
