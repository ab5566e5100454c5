// One playthrough: a game folder, one or more runs of gxengine (each with an
// input file, the frames to run and the screenshots to take) and the
// error-log lines the runs may write. Read from a case folder's
// `playthrough.txt`:
//   game sample                 the sample game built from sample/src
//   run                         starts the next run; later runs find the
//                               save folder as the earlier ones left it
//   frames 120
//   input input.txt             relative to the case folder
//   label SCENE1                start a new game there (gxengine --label)
//   screenshot 60 title.png     compared with golden/title.png
//   allow-error (SeqBoot)       an error.log line containing this is expected
//   ends-after 241              the game closes itself after frame 241, before
//                               the frame limit
//   cut gamedata_quick.gd 5000  before the run, the player's file of that name
//                               (found under the home folder) is cut to its
//                               first 5000 bytes, as a crash or a bad disk would
//   first-run                   the player has no save folder yet (without it
//                               the first run finds an empty one, as a
//                               returning player's game does)
// Keys before the first "run" belong to the first run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GxPlaythroughShot {
    int64_t frame = 0;
    std::string name;
};

struct GxPlaythroughCut {
    std::string file;
    uint64_t bytes = 0;
};

struct GxPlaythroughRun {
    int64_t frames = 0;
    std::vector<GxPlaythroughCut> cuts;
    std::string input;
    std::string label;
    std::vector<GxPlaythroughShot> shots;
    // 0: the run goes on to the frame limit.
    int64_t endsAfter = 0;
};

struct GxPlaythroughCase {
    std::string name;
    std::string folder;
    std::string game;
    std::vector<GxPlaythroughRun> runs;
    std::vector<std::string> allowedErrors;
    bool firstRun = false;
};

// False with `error` as "file:line: message" when the description is bad.
bool GxReadPlaythroughCase(const std::string& folder, GxPlaythroughCase& playthrough, std::string& error);
// The case folders under `root`, sorted by name.
std::vector<std::string> GxFindPlaythroughCases(const std::string& root);
