// The player's three bodies of state with every value away from its default,
// shared by the tests of their files and the fuzz target's seeds.
#pragma once

#include "data/GxUserConfig.h"
#include "data/GxUserData.h"
#include "data/GxUserDataPerman.h"

// Every setting changed; the voice volumes all differ.
GxUserConfig GxSampleUserConfig();
// Read flags over several words, a taken choice under a key with a TAB and
// quotes, replay labels, a shown and an unshown CG entry, high option bits.
GxUserDataPerman GxSamplePerman();
// Three choices, every hold, a backlog line with voices and an empty one,
// and sounds on music, ambient voice, one effect and one voice.
GxUserData GxSampleUserData();
