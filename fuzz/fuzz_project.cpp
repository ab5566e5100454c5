// Feeds any bytes to the layer-animation project loader as a whole file, then
// plays every loaded motion for a few frames at the layer tasks' nesting depth.
#include <unistd.h>

#include <string>

#include "GxFuzzInputFile.h"
#include "base/GxString.h"
#include "scene/GxNcMotionSnapShot.h"
#include "scene/GxNcSceneContent.h"

namespace {

void PlayAll(const GxNcProject& project)
{
    for (const auto& group : project.motionGroups) {
        for (const auto& motion : group->motions) {
            GxNcMotionSnapShotEx snapshot;
            for (int32_t time : {0, 1, 7, motion->m_EndTime, -3}) {
                UpdateMotion(snapshot, motion.get(), time, {}, nullptr, {1, 1, 1, 1}, kGxNcNestDepth, nullptr);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Game files are named relative to the game folder, here the fuzz folder.
    static const bool inFolder = chdir(GxFuzzFolder().c_str()) == 0;
    static const std::string path = GxFuzzFileName("project", "gnc");
    if (!inFolder || !GxFuzzWriteFile(path, data, size)) return 0;
    // Fresh for every input, so no input sees what an earlier one loaded.
    GxNcSceneContent scene;
    PlayAll(*scene.Projects().GetProject(GxUtf8ToUtf16(path), u"", false));
    return 0;
}
