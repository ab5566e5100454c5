// One playthrough: a game folder, an input file, the frames to run, the
// screenshots to take and the error-log lines the run may write. Read from
// a case folder's `playthrough.txt`:
//   game sample                 the sample game built from sample/src
//   frames 120
//   input input.txt             relative to the case folder
//   label SCENE1                start a new game there (gxengine --label)
//   screenshot 60 title.png     compared with golden/title.png
//   allow-error (SeqBoot)       an error.log line containing this is expected
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GxPlaythroughShot {
    int64_t frame = 0;
    std::string name;
};

struct GxPlaythroughCase {
    std::string name;
    std::string folder;
    std::string game;
    int64_t frames = 0;
    std::string input;
    std::string label;
    std::vector<GxPlaythroughShot> shots;
    std::vector<std::string> allowedErrors;
};

// False with `error` as "file:line: message" when the description is bad.
bool GxReadPlaythroughCase(const std::string& folder, GxPlaythroughCase& playthrough, std::string& error);
// The case folders under `root`, sorted by name.
std::vector<std::string> GxFindPlaythroughCases(const std::string& root);
