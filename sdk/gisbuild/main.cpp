// gisbuild: builds an image set and its atlas pictures from a folder of PNG
// pictures, and lists built sets.
#include <iostream>

#include "GxGisBuildCommands.h"
#include "GxToolLogEcho.h"

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    // The loader reports what it refuses through the logs.
    const GxToolLogEcho echo("gisbuild", std::cerr);
    return GxGisBuildRun(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
