// gisbuild: builds an image set and its atlas pictures from a folder of PNG
// pictures, and lists built sets.
#include <iostream>

#include "GxGisBuildCommands.h"
#include "app/GxLog.h"
#include "base/GxString.h"

namespace {

// The loader reports what it refuses through the logs; the tool shows it.
class ErrorsToStderr : public GxDebugListenerBase {
public:
    void OnDebugText(const std::u16string& text, int level) override
    {
        if (level != 2) std::cerr << "gisbuild: " << GxUtf16ToUtf8(text);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    ErrorsToStderr listener;
    SetDebugListener(&listener);
    const int status = GxGisBuildRun(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    SetDebugListener(nullptr);
    return status;
}
