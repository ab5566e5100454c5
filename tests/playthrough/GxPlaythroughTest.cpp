// The playthrough tier: whole game folders run by gxengine headless with
// --fixed-step, an input file and screenshots, each screenshot compared
// with the reviewed golden picture beside its case, and the error log
// checked for lines the case does not expect. scripts/record-golden.sh
// re-records the pictures after an intended change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "GxPlaythroughCase.h"
#include "base/GxString.h"
#include "support/GxGoldenImage.h"
#include "support/GxProcess.h"

namespace {

std::string GameFolder(const GxPlaythroughCase& playthrough)
{
    return playthrough.game == "sample" ? std::string(GX_SAMPLE_GAME_DIR) : playthrough.folder + "/" + playthrough.game;
}

// The error log's lines as UTF-8, without the byte-order mark and CR LF.
std::vector<std::string> ErrorLogLines(const std::string& home)
{
    std::vector<std::string> lines;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home, ignored)) {
        if (entry.path().filename() != "error.log") {
            continue;
        }
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::u16string text;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            text.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8));
        }
        std::string line;
        for (char c : GxUtf16ToUtf8(text.starts_with(u'\uFEFF') ? text.substr(1) : text)) {
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else if (c != '\r') {
                line.push_back(c);
            }
        }
    }
    return lines;
}

// The player's files a run finds damaged, cut where the case says.
void CutFiles(const GxPlaythroughRun& run, const std::string& home)
{
    for (const GxPlaythroughCut& cut : run.cuts) {
        bool found = false;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home, ignored)) {
            if (entry.is_regular_file() && entry.path().filename() == cut.file) {
                ASSERT_GT(entry.file_size(), cut.bytes) << cut.file << " is already shorter than the cut";
                std::filesystem::resize_file(entry.path(), cut.bytes);
                found = true;
            }
        }
        ASSERT_TRUE(found) << "no " << cut.file << " to cut under " << home;
    }
}

// One run of gxengine with the player's home `home`, its screenshots
// compared with their golden pictures.
void RunAndCompare(const GxPlaythroughCase& playthrough, const GxPlaythroughRun& run, const std::string& output,
                   const std::string& home)
{
    std::vector<std::string> arguments{"--game", GameFolder(playthrough), "--headless", "--fixed-step",
                                       "--frames", std::to_string(run.frames)};
    if (!run.input.empty()) {
        arguments.insert(arguments.end(), {"--input", playthrough.folder + "/" + run.input});
    }
    if (!run.label.empty()) {
        arguments.insert(arguments.end(), {"--label", run.label});
    }
    for (const GxPlaythroughShot& shot : run.shots) {
        arguments.insert(arguments.end(), {"--screenshot", std::to_string(shot.frame) + ":" + output + "/" + shot.name});
    }
    // The frame the game ends after is drawn; the one after it never is.
    const std::string lastFrame = output + "/ends-after-" + std::to_string(run.endsAfter) + ".png";
    const std::string pastTheEnd = output + "/past-the-end-" + std::to_string(run.endsAfter + 1) + ".png";
    if (run.endsAfter > 0) {
        arguments.insert(arguments.end(), {"--screenshot", std::to_string(run.endsAfter) + ":" + lastFrame,
                                           "--screenshot", std::to_string(run.endsAfter + 1) + ":" + pastTheEnd});
    }
    // A runtime folder of its own, so that playthroughs run side by side (or
    // beside a person playing the sample) do not meet the one-instance lock.
    const std::string runtime = home + "/run";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    const GxProcessResult result = GxRunProcess(
        GxBinaryFolder() + "/gxengine", arguments,
        {{"HOME", home}, {"XDG_CONFIG_HOME", home + "/.config"}, {"XDG_RUNTIME_DIR", runtime}});
    ASSERT_EQ(result.status, 0) << result.err;
    if (run.endsAfter > 0) {
        EXPECT_TRUE(std::filesystem::exists(lastFrame)) << "the run ended before frame " << run.endsAfter;
        EXPECT_FALSE(std::filesystem::exists(pastTheEnd)) << "the run went on after frame " << run.endsAfter;
    }

    for (const GxPlaythroughShot& shot : run.shots) {
        const GxGoldenResult compared = GxCompareFileWithGolden(output + "/" + shot.name,
                                                                playthrough.folder + "/golden/" + shot.name, output);
        EXPECT_TRUE(compared.matches) << "frame " << shot.frame << ": " << compared.message;
    }
}

// The save folder a returning player already has: APP_SAVEDIR of the game's
// settings in the documents folder, so the game has nothing to tell about
// making it.
void MakeSaveFolder(const GxPlaythroughCase& playthrough, const std::string& home)
{
    std::ifstream settings(GameFolder(playthrough) + "/system/sysconf.ini");
    constexpr std::string_view kKey = "APP_SAVEDIR=";
    for (std::string line; std::getline(settings, line);) {
        if (line.ends_with('\r')) {
            line.pop_back();
        }
        if (line.starts_with(kKey)) {
            std::filesystem::create_directories(home + "/Documents/" + line.substr(kKey.size()));
        }
    }
}

class GxPlaythroughTest : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(GxPlaythroughTest, ScreensMatchTheGoldenPicturesAndTheLogHoldsOnlyExpectedErrors)
{
    GxPlaythroughCase playthrough;
    std::string error;
    ASSERT_TRUE(GxReadPlaythroughCase(GetParam(), playthrough, error)) << error;
    const std::string output = std::string(GX_PLAYTHROUGH_OUTPUT_DIR) + "/" + playthrough.name;
    const std::string home = output + "/home";
    std::filesystem::remove_all(output);
    std::filesystem::create_directories(home);
    if (!playthrough.firstRun) {
        MakeSaveFolder(playthrough, home);
    }

    for (const GxPlaythroughRun& run : playthrough.runs) {
        CutFiles(run, home);
        if (HasFatalFailure()) {
            return;
        }
        RunAndCompare(playthrough, run, output, home);
    }
    for (const std::string& line : ErrorLogLines(home)) {
        const bool expected = std::any_of(playthrough.allowedErrors.begin(), playthrough.allowedErrors.end(),
                                          [&](const std::string& allowed) { return line.find(allowed) != std::string::npos; });
        EXPECT_TRUE(expected) << "error.log gained a line the playthrough does not expect: " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GxPlaythroughTest, ::testing::ValuesIn(GxFindPlaythroughCases(GX_PLAYTHROUGH_CASES_DIR)),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = std::filesystem::path(info.param).filename().string();
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });
