// gxsound: shows what the engine's loaders see in a sound file, decodes it to
// a PCM WAV, or plays it on the default audio device.
#include <iostream>

#include "GxSoundCommands.h"
#include "sound/GxSoundSystem.h"

int main(int argc, char** argv)
{
    GxSoundSystem sound;
    return GxSoundToolRun(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
