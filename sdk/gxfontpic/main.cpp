// gxfontpic: draws a bitmap-font picture (the grid the engine's debug fonts
// are cut from) from an installed font, so a game needs no hand-made
// FONT16SYS.png or FONT8NUM.png.
#include <iostream>

#include "GxFontPicCommands.h"

int main(int argc, char** argv)
{
    return GxFontPicRun(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
