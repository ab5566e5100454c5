/*
 * Implements the shared fixtures: the log recorder's searches over recorded texts, a whole-file
 * reader, and the game-folder fixture. SetUp makes a fresh folder under /tmp and makes it the
 * current directory; TearDown goes back to the old directory and removes the folder. WriteFile,
 * ReadFile and Path all resolve against that folder, so tests use relative names.
 */
#include "support/GxTestSupport.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/GxFile.h"
#include "data/GxFileCache.h"
#include "data/GxFilePathGuard.h"
#include "platform/GxPlatformFile.h"

namespace fs = std::filesystem;

// A linear scan for a substring match in each recorded text; with nothing recorded it returns
// false.
bool GxLogRecorder::Contains(std::u16string_view needle) const
{
    for (const Entry& entry : m_Texts) {
        if (entry.text.find(needle) != std::u16string::npos) {
            return true;
        }
    }
    return false;
}

// Copies the matching texts in the order they were logged; a level nobody logged at gives an empty
// vector.
std::vector<std::u16string> GxLogRecorder::TextsAt(int level) const
{
    std::vector<std::u16string> texts;
    for (const Entry& entry : m_Texts) {
        if (entry.level == level) {
            texts.push_back(entry.text);
        }
    }
    return texts;
}

// Binary mode returns the bytes unchanged; a missing or unreadable file gives an empty string, the
// same as an empty file.
std::string GxReadWholeFile(const std::string& nativePath)
{
    std::ifstream in(nativePath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void GxGameFolderTest::SetUp()
{
    // mkdtemp rewrites the X's in place, so the pattern must be a writable array, not a pointer to
    // a literal.
    char pattern[] = "/tmp/gxtest-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_Folder = pattern;
    // Saved before the change so TearDown can return here; otherwise later tests would resolve
    // relative paths inside a removed folder.
    m_PreviousDirectory = fs::current_path().string();
    fs::current_path(m_Folder);
}

void GxGameFolderTest::TearDown()
{
    // The process leaves the folder before removing it, so it is never left sitting in a deleted
    // directory.
    fs::current_path(m_PreviousDirectory);
    // The error_code overload keeps a failed removal from throwing during teardown.
    std::error_code ec;
    fs::remove_all(m_Folder, ec);
}

void GxGameFolderTest::WriteFile(const std::string& relativePath, const std::string& bytes)
{
    // Under std::filesystem's operator/, an absolute relativePath would replace m_Folder rather
    // than be joined to it.
    const fs::path path = fs::path(m_Folder) / relativePath;
    // For a file at the top level the parent is m_Folder itself, which already exists.
    fs::create_directories(path.parent_path());
    // trunc replaces longer earlier content; the temporary stream flushes and closes at the end of
    // the statement.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string GxGameFolderTest::ReadFile(const std::string& relativePath) const
{
    return GxReadWholeFile(Path(relativePath));
}
