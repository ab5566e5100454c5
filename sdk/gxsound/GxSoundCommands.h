// The commands of the gxsound tool, callable from tests. Files are found
// through the engine's file layer (loose or in the game folder's packs);
// play needs a current sound system (gxsound's main owns one).
#pragma once

#include <ostream>
#include <string>
#include <vector>

// gxsound [--game DIR] info FILE | decode FILE OUT.wav | play FILE
// Returns the exit status (0 done, 1 failed, 2 a wrong command line); a
// failure prints one line to `err`, a wrong command line the usage too.
int GxSoundToolRun(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
