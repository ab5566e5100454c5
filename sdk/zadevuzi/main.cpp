// zadevuzi SCRIPTS_DIR BINCODE_DIR [-a] [-mc]: the script compiler.
#include <cstdio>

#include "GxZdvCompiler.h"

int main(int argc, char** argv)
{
    std::string out;
    const int status = GxZdvMain({argv + 1, argv + argc}, out);
    std::fputs(out.c_str(), status == 0 ? stdout : stderr);
    return status;
}
