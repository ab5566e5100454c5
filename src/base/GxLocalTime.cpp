/*
 * Gives the local time from the installed source when one is set, otherwise from the system clock.
 */
#include "base/GxLocalTime.h"

namespace {

GxLocalTimeSource g_Source = nullptr;

} // namespace

std::tm GxLocalTimeNow()
{
    if (g_Source) {
        return g_Source();
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

void GxSetLocalTimeSource(GxLocalTimeSource source)
{
    g_Source = source;
}
