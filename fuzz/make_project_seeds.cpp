// Writes the seed corpus of the project fuzz target: the example project of
// the documentation, loaded by the engine and written back in both forms.
//   make_project_seeds EXAMPLE_DIR CORPUS_DIR
#include <unistd.h>

#include <cstdio>
#include <string>

#include "GxProjectFiles.h"
#include "scene/GxNcSceneContent.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_project_seeds EXAMPLE_DIR CORPUS_DIR\n");
        return 2;
    }
    char cwd[4096];
    if (!getcwd(cwd, sizeof(cwd))) return 1;
    const std::string corpus = argv[2][0] == '/' ? argv[2] : std::string(cwd) + "/" + argv[2];
    if (chdir(argv[1]) != 0) return 1;
    GxNcSceneContent scene;
    GxNcProjectEx* project = scene.Projects().GetProject(u"orbit.gnc", u"", false);
    if (project->motionGroups.empty()) return 1;
    const bool ok = GxWriteTestProject(corpus + "/orbit.bin.gnc", *project, false) &&
                    GxWriteTestProject(corpus + "/orbit.txt.gnc", *project, true);
    return ok ? 0 : 1;
}
