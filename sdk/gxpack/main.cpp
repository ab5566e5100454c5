// gxpack: builds, lists, reads and extracts the engine's pack files.
#include <iostream>

#include "GxPackCommands.h"

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    return GxPackRun(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
