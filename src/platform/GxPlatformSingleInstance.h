// One running copy per game: a lock named after the game's title, held for
// the life of the process and released by the system if the process dies.
#pragma once

#include <string_view>

#include "base/GxObjectNotCopyable.h"

class GxPlatformSingleInstance : GxObjectNotCopyable {
public:
    ~GxPlatformSingleInstance() { Release(); }

    // False when another process holds the lock for `name`.
    bool Acquire(std::u16string_view name);
    void Release();

private:
    int m_Fd = -1;
};
