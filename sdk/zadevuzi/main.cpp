// zadevuzi SCRIPTS_DIR BINCODE_DIR [-a] [-mc]: the script compiler.
#include <iostream>

#include "GxZdvCompiler.h"

int main(int argc, char** argv)
{
    return GxZdvMain({argv + 1, argv + argc}, std::cout, std::cerr);
}
