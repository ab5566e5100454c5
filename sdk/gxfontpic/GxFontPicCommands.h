// gxfontpic's command line, separate from main so tests can drive it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// gxfontpic OUT.png FIRST LAST CELL_WIDTH CELL_HEIGHT PER_ROW [FACE]
// Returns the exit status (0 written, 1 failed, 2 a wrong command line).
int GxFontPicRun(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
