// The names of the screens, by which they are registered, requested and
// written into saves. One place, so a request can never name a screen that
// the registry knows under another spelling.
#pragma once

#include <string_view>

namespace GxSequenceNames {

inline constexpr std::u16string_view kSystem = u"SeqSystem";
inline constexpr std::u16string_view kBoot = u"SeqBoot";
inline constexpr std::u16string_view kTitle = u"SeqTitle";
inline constexpr std::u16string_view kOpening = u"SeqOpening";
inline constexpr std::u16string_view kAvgMain = u"SeqAvgMain";
inline constexpr std::u16string_view kAvgLog = u"SeqAvgLog";
inline constexpr std::u16string_view kConfig = u"SeqConfig";
inline constexpr std::u16string_view kSave = u"SeqSave";
inline constexpr std::u16string_view kLoad = u"SeqLoad";
inline constexpr std::u16string_view kQuickLoad = u"SeqQuickLoad";
inline constexpr std::u16string_view kCGMode = u"SeqCGMode";
inline constexpr std::u16string_view kCGModeView = u"SeqCGModeView";
inline constexpr std::u16string_view kRPMode = u"SeqRPMode";
inline constexpr std::u16string_view kBGMMode = u"SeqBGMMode";

} // namespace GxSequenceNames
