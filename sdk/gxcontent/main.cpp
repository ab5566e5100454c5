// gxcontent: converts content files between their two forms and prints
// compiled script images, for authors inspecting saves and images.
#include <iostream>

#include "GxContentCommands.h"

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    return GxContentRun(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
