// Shared test fixtures: a throw-away game folder that is the current
// directory, a clean file layer, and a listener that records log texts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/GxLog.h"
#include "data/GxFileSystem.h"
#include "platform/GxLogFiles.h"

class GxLogRecorder : public GxDebugListenerBase {
public:
    void OnDebugText(const std::u16string& text, int level) override { m_Texts.push_back({text, level}); }
    // True when some recorded text contains `needle`.
    bool Contains(std::u16string_view needle) const;
    // The texts logged at `level`: 1 errors, 0 warnings, 2 debug notes.
    std::vector<std::u16string> TextsAt(int level) const;
    size_t Count() const { return m_Texts.size(); }
    void Clear() { m_Texts.clear(); }

    struct Entry {
        std::u16string text;
        int level;
    };
    std::vector<Entry> m_Texts;
};

// A fresh game folder under /tmp, made the current directory for the test,
// with a file system of its own (no packs, no cache until the test adds
// them) and a log session of its own: log texts are recorded, errors are
// counted from zero, and log files are written only where the test points
// m_LogFiles.
class GxGameFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `bytes` to `relativePath` inside the game folder, creating folders.
    void WriteFile(const std::string& relativePath, const std::string& bytes);
    std::string ReadFile(const std::string& relativePath) const;
    std::string Path(const std::string& relativePath) const { return m_Folder + "/" + relativePath; }

    std::string m_Folder;
    std::string m_PreviousDirectory;
    GxLogRecorder m_Log;
    GxLogFiles m_LogFiles;
    GxLogSession m_LogSession{&m_LogFiles, &m_Log};
    GxFileSystem m_Files;
};

std::string GxReadWholeFile(const std::string& nativePath);
