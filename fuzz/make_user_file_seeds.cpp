// Writes the seed corpus of the player's-files fuzz target with the engine's
// own writers: make_user_file_seeds fuzz/corpus/user_files (the folder must
// exist). The samples are the file tests' own.
#include <cstdio>
#include <string>

#include "GxUserFileSamples.h"
#include "base/GxString.h"
#include "data/GxContentFileWrite.h"
#include "data/GxContentWriterBase.h"

namespace {

bool WriteGameData(const std::u16string& path, bool binary)
{
    const GxUserData game = GxSampleUserData();
    return GxWriteContentFile(path, binary, [&game, binary](GxContentWriterBase& w) {
        return w.WriteHeader(binary ? kGxGameDataBinaryTag : kGxGameDataTextTag, kGxGameDataVersion) &&
               game.WriteSummaryAndState(w) && game.WriteSoundRecords(w);
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_user_file_seeds CORPUS_DIR\n");
        return 2;
    }
    const std::u16string dir = GxUtf8ToUtf16(argv[1]) + u"/";
    const GxUserDataPerman perman = GxSamplePerman();
    const bool ok = GxSampleUserConfig().Save(dir + u"userconf.dat") &&
                    perman.Save(dir + u"permanent.dat", true, nullptr) &&
                    perman.Save(dir + u"permanent.txt", false, nullptr) && WriteGameData(dir + u"gamedata.gd", true) &&
                    WriteGameData(dir + u"gamedata.txt", false);
    return ok ? 0 : 1;
}
