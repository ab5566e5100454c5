// The save folder of one ovinrun run. Scripts may ask for the save folder and
// write into it (a variable dump), so a run needs one, but a tool run must
// not leave files in the game folder or the user's documents: the folder is
// made under the temporary folder and removed with its contents at the end.
#pragma once

#include <string>

class GxOvinRunSaveFolder {
public:
    GxOvinRunSaveFolder();
    ~GxOvinRunSaveFolder();
    GxOvinRunSaveFolder(const GxOvinRunSaveFolder&) = delete;
    GxOvinRunSaveFolder& operator=(const GxOvinRunSaveFolder&) = delete;

    // With a trailing "/" like the engine's save folder, and an allowed root
    // of the file layer; empty when no folder could be made.
    const std::u16string& GetPath() const { return m_Path; }

private:
    std::string m_NativePath;
    std::u16string m_Path;
};
