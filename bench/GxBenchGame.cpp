/*
 * Builds a throwaway game folder for a benchmark and runs it from inside that folder. The
 * constructor makes the folder under the system temporary directory and switches the current
 * directory to it. Write, WriteAdventureGame and Compile then rely on relative paths resolving
 * there. The destructor switches back and deletes the folder.
 */
#include "GxBenchGame.h"

#include <time.h>
#include <unistd.h>

#include <fstream>
#include <vector>

#include "GxZdvCompiler.h"
#include "gfx/GxPngCodec.h"

void GxBenchWrite(const std::filesystem::path& path, const std::string& bytes)
{
    // Missing parent folders are created, so callers can write "data/x.txt" into an empty folder.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string GxBenchSolidPng(uint32_t color, int width, int height)
{
    // The product is taken in size_t so that a large width times height does not overflow int.
    const std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, color);
    std::vector<uint8_t> png;
    EncodePng(pixels.data(), static_cast<uint32_t>(width), static_cast<uint32_t>(height), png);
    return std::string(png.begin(), png.end());
}

double GxBenchProcessSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The process id keeps two runs with the same name from sharing a folder. The remove_all first
// clears anything left behind under that name.
GxBenchGame::GxBenchGame(const std::string& name)
    : m_Folder(std::filesystem::temp_directory_path() / ("gxbench-" + name + "-" + std::to_string(getpid())))
{
    std::filesystem::remove_all(m_Folder);
    std::filesystem::create_directories(m_Folder);
    m_Previous = std::filesystem::current_path();
    std::filesystem::current_path(m_Folder);
}

GxBenchGame::~GxBenchGame()
{
    // The previous directory is restored before the folder is deleted, so the process is not left
    // inside a removed directory.
    std::filesystem::current_path(m_Previous);
    std::filesystem::remove_all(m_Folder);
}

void GxBenchGame::Write(const std::string& relativePath, const std::string& bytes) const
{
    GxBenchWrite(m_Folder / relativePath, bytes);
}

void GxBenchGame::WriteAdventureGame(const std::string& title, const std::string& moduleRows,
                                     const std::string& layoutRows) const
{
    const std::string utf8 = "\xEF\xBB\xBF";
    Write("system/sysconf.ini", "APP_TITLE=" + title + "\nSAVE_TO_MYDOCUMENTS=0\nAPP_SAVEDIR=save\n");
    // Each table starts with the `utf8` prefix and a header row. ID 1 is taken by the message
    // window, so the caller's rows must use IDs from 2 on and end in "\r\n".
    Write("data/db_uimodule.txt",
          utf8 + "#ID\tUIType\tModuleName\tImageSetName\tImageName\tWidth\tHeight\tClientLeft\tClientTop\t"
                 "ClientWidth\tClientHeight\tShapeType\tFontIndex\tAnimeSpeed\r\n"
                 "1\t9\ttip_msgwindow\tcg/ui/\twin\t0\t0\t40\t30\t900\t150\t0\t3\t0\r\n" +
                 moduleRows);
    Write("data/db_uilayout.txt",
          utf8 + "#ID\tParentName\tParentIndex\tModuleName\tTaskName\tTaskIndex\tCreate\tVisible\tEnabled\tLeft\t"
                 "Top\tOrderZ\tGroupID\tText\tLabel\tValue\tMin\tMax\tAutoHelpTime\tDescript\r\n"
                 "1\t$UI:SeqAvgMain\t0\ttip_msgwindow\t$MESWIN:SeqAvgMain\t-1\t1\t1\t1\t12\t560\t9000\t0\t\t\t0\t0\t"
                 "0\t-1\t\r\n" +
                 layoutRows);
    Write("cg/ui/win.png", GxBenchSolidPng(0xC0202040, 1000, 200));
}

bool GxBenchGame::Compile() const
{
    GxZdvRunOptions options;
    // Both folders are relative, so they resolve inside m_Folder only while the constructor's
    // directory change holds.
    options.scriptsFolder = "scripts";
    options.bincodeFolder = "bincode";
    GxZdvDiagnostics diagnostics;
    return GxZdvCompileFolder(options, diagnostics);
}
