// The global task names of the main adventure screen's scene, which its
// builtins and the save files address.
#pragma once

#include <string_view>

#include "task/GxSequenceNames.h"

namespace GxAvgMainNames {

inline constexpr std::u16string_view kSequence = GxSequenceNames::kAvgMain;
inline constexpr std::u16string_view kRoot = u"$ROOT:SeqAvgMain";
inline constexpr std::u16string_view kVisual = u"$VISUAL:SeqAvgMain";
inline constexpr std::u16string_view kBGLayer = u"$BGLAYER:SeqAvgMain";
inline constexpr std::u16string_view kBGWLayer = u"$BGWLAYER:SeqAvgMain";
inline constexpr std::u16string_view kMovieLayer = u"$MOVIELAYER:SeqAvgMain";
inline constexpr std::u16string_view kGlobalFlash = u"$GLOBALFLASH:SeqAvgMain";
inline constexpr std::u16string_view kGlobalFade = u"$GLOBALFADE:SeqAvgMain";
inline constexpr std::u16string_view kStand = u"$STAND:SeqAvgMain";
inline constexpr std::u16string_view kUI = u"$UI:SeqAvgMain";
inline constexpr std::u16string_view kMesWin = u"$MESWIN:SeqAvgMain";
inline constexpr std::u16string_view kNameWin = u"$NAMEWIN:SeqAvgMain";
inline constexpr std::u16string_view kNameImage = u"$NAMEIMAGE:SeqAvgMain";
inline constexpr std::u16string_view kSelect = u"$SELECT:SeqAvgMain";
inline constexpr std::u16string_view kBGTransit = u"$BGTRANSIT:SeqAvgMain";
// Local name of the choice buttons under kSelect, indexes 1 to the choice count.
inline constexpr std::u16string_view kSelectButton = u"btn_select";

} // namespace GxAvgMainNames
