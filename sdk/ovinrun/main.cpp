// ovinrun [--game DIR] [--image PATH] [--max-steps N] [--choose N,N,...] [--form register|stack] [--state-trace FILE] [--seed N] LABEL [ARG]
#include <iostream>

#include "GxOvinRunner.h"

int main(int argc, char** argv)
{
    return GxOvinRunMain({argv + 1, argv + argc}, std::cout, std::cerr);
}
