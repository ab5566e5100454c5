/*
 * Reads a case folder's `playthrough.txt` into a GxPlaythroughCase and lists the case folders
 * under a root. GxReadPlaythroughCase cuts each line at its first `#` and takes the first word as
 * the key. ReadLine then stores the value on the case, or on the current run through CurrentRun.
 * Once the file is read, the case is rejected unless it names a game and has at least one run, and
 * every run has frames above 0 and an ends-after from 0 up to one below its frame count.
 */
#include "GxPlaythroughCase.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* kDescription = "playthrough.txt";

// The run that keys other than "game", "run", "first-run" and "allow-error"
// describe.
GxPlaythroughRun& CurrentRun(GxPlaythroughCase& c)
{
    // Keys that come before any "run" create the first run here. For example, "frames 120", then
    // "run", then "frames 60" gives two runs.
    if (c.runs.empty()) {
        c.runs.emplace_back();
    }
    return c.runs.back();
}

bool ReadLine(const std::string& key, std::istringstream& words, const std::string& line, GxPlaythroughCase& c,
              std::string& problem)
{
    if (key == "game") {
        words >> c.game;
    } else if (key == "run") {
        c.runs.emplace_back();
    } else if (key == "frames") {
        words >> CurrentRun(c).frames;
    } else if (key == "input") {
        words >> CurrentRun(c).input;
    } else if (key == "label") {
        words >> CurrentRun(c).label;
    } else if (key == "screenshot") {
        GxPlaythroughShot shot;
        words >> shot.frame >> shot.name;
        CurrentRun(c).shots.push_back(shot);
    } else if (key == "cut") {
        GxPlaythroughCut cut;
        words >> cut.file >> cut.bytes;
        CurrentRun(c).cuts.push_back(cut);
    } else if (key == "ends-after") {
        words >> CurrentRun(c).endsAfter;
    } else if (key == "first-run") {
        c.firstRun = true;
    } else if (key == "allow-error") {
        // The rest of the line after the key is kept, inner spaces included. This returns before
        // the failbit check, because nothing was read from `words`.
        const size_t start = line.find_first_not_of(" \t", line.find(key) + key.size());
        if (start != std::string::npos) {
            c.allowedErrors.push_back(line.substr(start));
        }
        return true;
    } else {
        problem = "unknown key \"" + key + "\"";
        return false;
    }
    // A missing or non-numeric value sets failbit, as in "frames ten". "run" and "first-run" read
    // nothing, so they never fail here. Extra words after a value are ignored.
    if (words.fail()) {
        problem = "bad value for \"" + key + "\"";
        return false;
    }
    return true;
}

}  // namespace

bool GxReadPlaythroughCase(const std::string& folder, GxPlaythroughCase& playthrough, std::string& error)
{
    const std::string path = folder + "/" + kDescription;
    std::ifstream file(path);
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    // The case is reset so that nothing from an earlier read stays in it.
    playthrough = GxPlaythroughCase{};
    playthrough.name = std::filesystem::path(folder).filename().string();
    playthrough.folder = folder;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        // Everything from the first `#` on is dropped, including a `#` inside a value.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string key;
        std::string problem;
        // Blank and comment-only lines give no key and are skipped, but they still count toward
        // the line number.
        if (words >> key && !ReadLine(key, words, line, playthrough, problem)) {
            error = path + ":" + std::to_string(number) + ": " + problem;
            return false;
        }
    }
    const bool framed = std::all_of(playthrough.runs.begin(), playthrough.runs.end(),
                                    [](const GxPlaythroughRun& run) { return run.frames > 0; });
    // The empty check is needed because all_of over no runs is true.
    if (playthrough.game.empty() || playthrough.runs.empty() || !framed) {
        error = path + ": needs a game and a frame count for every run";
        return false;
    }
    const bool endsInTime =
        std::all_of(playthrough.runs.begin(), playthrough.runs.end(),
                    [](const GxPlaythroughRun& run) { return run.endsAfter >= 0 && run.endsAfter < run.frames; });
    if (!endsInTime) {
        error = path + ": ends-after must come before the frame limit of its run";
        return false;
    }
    return true;
}

std::vector<std::string> GxFindPlaythroughCases(const std::string& root)
{
    std::vector<std::string> folders;
    std::error_code ignored;
    // The error code makes a missing root give an empty list instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(root, ignored)) {
        if (std::filesystem::exists(entry.path() / kDescription)) {
            folders.push_back(entry.path().string());
        }
    }
    // Sorting is needed because directory iteration order is unspecified.
    std::sort(folders.begin(), folders.end());
    return folders;
}
