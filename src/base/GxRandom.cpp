// The process-wide random generator.
#include "base/GxRandom.h"

namespace {

GxRandom& Shared()
{
    static GxRandom generator;
    return generator;
}

}  // namespace

void GxSeedRand(uint32_t seed)
{
    Shared().Seed(seed);
}

int GxRand()
{
    return Shared().Next();
}
