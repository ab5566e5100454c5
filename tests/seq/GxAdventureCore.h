// A core on the headless device whose one screen is the adventure screen,
// with the system sequence beside it when asked: the game folder's scripts
// are compiled and a new game starts at "START".
#pragma once

#include <functional>
#include <memory>
#include <string_view>

class GxCore;
class GxFrameClock;
class GxGame;
class GxSequenceRegistry;

// Null (with the test failed and the reason given) when the scripts do not
// compile or the core does not start. `moreScreens` registers screens after
// the adventure screen. An empty `startLabel` boots the game instead.
std::unique_ptr<GxCore> GxStartAdventureCore(GxFrameClock& clock, bool withSystemSequence = false,
                                             const std::function<void(GxSequenceRegistry&, GxGame&)>& moreScreens = {},
                                             std::u16string_view startLabel = u"START");
