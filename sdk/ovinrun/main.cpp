// ovinrun [--game DIR] [--image PATH] [--max-steps N] LABEL [ARG]
#include "GxOvinRunner.h"

int main(int argc, char** argv)
{
    const std::optional<GxOvinRunOptions> options = GxParseOvinRunArguments({argv + 1, argv + argc});
    return options ? GxRunOvin(*options) : RUN_USAGE;
}
