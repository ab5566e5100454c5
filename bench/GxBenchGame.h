// A game folder made for a benchmark in a fresh temporary directory, entered
// for the benchmark's life, with its scripts compiled; and the helpers the
// benchmarks that run a whole core share.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

void GxBenchWrite(const std::filesystem::path& path, const std::string& bytes);
std::string GxBenchSolidPng(uint32_t color, int width, int height);
// Processor time of the whole process, in seconds.
double GxBenchProcessSeconds();

class GxBenchGame {
public:
    // `name` makes the folder's name unique among the benchmarks.
    explicit GxBenchGame(const std::string& name);
    ~GxBenchGame();
    GxBenchGame(const GxBenchGame&) = delete;
    GxBenchGame& operator=(const GxBenchGame&) = delete;

    void Write(const std::string& relativePath, const std::string& bytes) const;
    // The settings (`title`, saves in "save/") and the two widget tables with
    // the adventure screen's message window, then the given rows (their IDs
    // from 2 on).
    void WriteAdventureGame(const std::string& title, const std::string& moduleRows = {},
                            const std::string& layoutRows = {}) const;
    // Compiles "scripts/" into "bincode/"; false on a compile error.
    bool Compile() const;
    const std::filesystem::path& Folder() const { return m_Folder; }

private:
    std::filesystem::path m_Folder;
    std::filesystem::path m_Previous;
};
