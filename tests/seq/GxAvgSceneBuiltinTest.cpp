// The scene builtins run by the main worker against the real adventure
// screen on a headless core: standing characters placed by numbers and
// position words, stand blocks, backgrounds and event pictures with their
// switches, the fade layer and the movie layer.
#include <gtest/gtest.h>

#include <unistd.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "GxAdventureCore.h"
#include "GxTestScreens.h"
#include "app/GxCore.h"
#include "base/GxString.h"
#include "data/GxUserState.h"
#include "game/GxAvgMainNames.h"
#include "gfx/GxPngCodec.h"
#include "gfx/GxTexture.h"
#include "scene/GxProjectFiles.h"
#include "scene/GxTaskLayer.h"
#include "script/GxOvinRuntime.h"
#include "seq/GxSeqAvgMain.h"
#include "sound/GxSoundTestFiles.h"
#include "task/GxTaskManage.h"

namespace {

using namespace GxAvgMainNames;

// A single character, Alice, has stand pictures under "cg/stand/" and the project name "alice",
// which the motion tests find as "gnc/alice.gnc".
const char* const kCharacters =
    "#ID\tCharName\tSubLayerNum\tStandPath\tNCProjFileName\tVoicePath\tVoiceVolumeID\tComment\r\n"
    "1\tAlice\t0\tcg/stand/\talice\tvoices/\t0\t\r\n";

// Only ev01 has a row, so only ev01 can be unlocked by "ev"; ev02 has none.
const char* const kCGTable =
    "#ID\tGroup\tThumbnail\tFileName\tCount\r\n"
    "1\t1\tth_ev01.png\tev01\t\r\n";

// A picture transparent everywhere but `rect`, which is `color`.
std::string PictureWithRect(int width, int height, const GxRect& rect, uint32_t color)
{
    // Every pixel starts at 0, then the half-open rect is filled: {50, 50, 100, 100} colours x and
    // y from 50 to 99, a 50 x 50 square.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0);
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) pixels[static_cast<size_t>(y * width + x)] = color;
    std::vector<uint8_t> png;
    // The encoded PNG bytes are copied into a string for WriteFile.
    EncodePng(pixels.data(), width, height, png);
    return std::string(png.begin(), png.end());
}

}  // namespace

// This fixture runs against a headless core started on the adventure screen, with the game folder
// filled with the tables and pictures the scene builtins load.
class GxAvgSceneBuiltinTest : public GxGameFolderTest {
protected:
    void SetUp() override
    {
        GxGameFolderTest::SetUp();
        // The process id in the title keeps processes running at the same time apart.
        WriteFile("system/sysconf.ini",
                  "APP_TITLE=AvgSceneTest" + std::to_string(getpid()) + "\nSAVE_TO_MYDOCUMENTS=0\nAPP_SAVEDIR=save\n");
        const std::string utf8 = "\xEF\xBB\xBF";
        WriteFile("data/db_avgchar.txt", utf8 + kCharacters);
        WriteFile("data/db_cgmode.txt", utf8 + kCGTable);
        // The 400 x 600 picture drives the position cases; body, eyes and mouth are 200 x 300
        // parts for one stand block.
        WriteFile("cg/stand/a400x600.png", GxSolidPng(0xFF808080, 400, 600));
        WriteFile("cg/stand/body.png", GxSolidPng(0xFFFF0000, 200, 300));
        WriteFile("cg/stand/eyes.png", PictureWithRect(200, 300, {50, 50, 100, 100}, 0xFF00FF00));
        WriteFile("cg/stand/mouth.png", PictureWithRect(200, 300, {100, 200, 150, 250}, 0xFF0000FF));
        // The 1024 x 768 pictures match the screen size the position cases assume; ev01_w is the
        // 1280-wide picture for the wide layer.
        WriteFile("cg/bg/red.png", GxSolidPng(0xFFFF0000, 1024, 768));
        WriteFile("cg/ev/ev01.png", GxSolidPng(0xFF00FF00, 1024, 768));
        WriteFile("cg/ev/ev01_w.png", GxSolidPng(0xFF00FF00, 1280, 768));
        WriteFile("cg/ev/ev02.png", GxSolidPng(0xFF0000FF, 1024, 768));
        WriteFile("cg/tr/rule.png", GxSolidPng(0xFF808080, 1024, 768));
        // This zero-length movie triggers the fade-out path instead of playback.
        WriteFile("movies/empty.mpg", "");
    }

    void TearDown() override
    {
        // The driver refers to the core, so it is destroyed first.
        m_Driver.reset();
        m_Core.reset();
        GxGameFolderTest::TearDown();
    }

    // Compiles `labels` (after a "START" label that does nothing) and starts
    // a core on the adventure screen there.
    void Start(const std::string& labels)
    {
        // START only ends, so the core sits idle and each case runs its own label through Run.
        WriteFile("scripts/main.txt", "*START\n# end()\n" + labels);
        m_Core = GxStartAdventureCore(m_Clock);
        ASSERT_NE(m_Core, nullptr);
        m_Driver = std::make_unique<GxCoreDriver>(*m_Core);
        m_Driver->Step(2);
        // dynamic_cast gives null when the task is missing or of another type, and the ASSERT
        // stops the test there.
        m_Screen = dynamic_cast<GxSeqAvgMain*>(Manage().FindTask(kSequence));
        ASSERT_NE(m_Screen, nullptr);
    }

    // Runs the main worker from `label` until it stops; true when it ended
    // without an error stop.
    bool Run(std::u16string_view label)
    {
        GxOvinRuntime& script = *m_Core->GetScript();
        // The error stop is cleared before each run so an earlier case's stop does not fail this
        // one.
        script.GetOvin().m_ErrorStop = false;
        if (!script.GetMainWorker().Start(label, nullptr)) {
            ADD_FAILURE() << "no label " << GxUtf16ToUtf8(label);
            return false;
        }
        // At most 100 Run calls; a worker still running after that counts as a failure.
        for (int step = 0; step < 100 && script.GetMainWorker().Run(&script.GetBuiltins()); ++step) {
        }
        return !script.GetOvin().m_ErrorStop && !script.GetMainWorker().IsRunning();
    }

    void SetSwitches(const std::string& lines)
    {
        WriteFile("setting.ini", lines);
        // The settings are reread into the running core's own config, so the switches take effect
        // on the next Run.
        ASSERT_TRUE(m_Core->GetSystemConfig()->LoadSetting());
    }

    GxTaskManage& Manage() { return *m_Core->GetTaskManage(); }
    GxTaskLayer& Layer(std::u16string_view name) { return *dynamic_cast<GxTaskLayer*>(Manage().FindTask(name)); }
    // This is the stand layer the adventure screen keeps for the character "Alice".
    GxTaskLayer& Alice() { return *m_Screen->FindStandLayer(u"Alice"); }

    GxManualFrameClock m_Clock;
    std::unique_ptr<GxCore> m_Core;
    std::unique_ptr<GxCoreDriver> m_Driver;
    GxSeqAvgMain* m_Screen = nullptr;
};

// One label per case, so a table of statements compiles once.
std::string Labels(const std::vector<std::string>& statements)
{
    // For {"fout()", "fin(0)"} this gives "*C0\n# fout()\n# end()\n*C1\n# fin(0)\n# end()\n", and
    // Label(i) names case i.
    std::string source;
    for (size_t i = 0; i < statements.size(); ++i) {
        source += "*C" + std::to_string(i) + "\n# " + statements[i] + "\n# end()\n";
    }
    return source;
}

std::u16string Label(size_t i)
{
    return u"C" + GxUtf8ToUtf16(std::to_string(i));
}

TEST_F(GxAvgSceneBuiltinTest, PositionWordsPlaceACharacterOnA1024By768Screen)
{
    // On 1024 x 768 with a 400 x 600 picture: "M" gives x (1024-400)/2 = 312, an absent y gives
    // 768-600 = 168, "M" for y gives 84, "R" gives 624, and "T" and "L" give 0. Other words leave
    // x at 77 and put y on the bottom edge.
    const struct {
        std::string statement;
        float x, y;
    } cases[] = {
        {"sp.lcg(\"Alice\", \"a400x600\", \"M\")", 312, 168},  // no y: on the bottom edge
        {"sp.lcg(\"Alice\", \"a400x600\", \"M\", \"M\")", 312, 84},
        {"sp.lcg(\"Alice\", \"a400x600\", \"R\", \"T\")", 624, 0},
        {"sp.lcg(\"Alice\", \"a400x600\", \"L\", \"B\")", 0, 168},
        {"sp.lcg(\"Alice\", \"a400x600\", 100, 50.5)", 100, 50.5},
        {"sp.lcg(\"Alice\", \"a400x600\", \"left\", \"up\")", 77, 168},  // other words: x stays
    };
    std::vector<std::string> statements;
    for (const auto& c : cases) statements.push_back(c.statement);
    ASSERT_NO_FATAL_FAILURE(Start(Labels(statements)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].statement);
        // The layer is reset to (77, 5, 3) each case, so a word that keeps x shows 77 and z must
        // stay 3.
        Alice().SetPos(77, 5, 3);
        ASSERT_TRUE(Run(Label(i)));
        EXPECT_EQ(Alice().GetPos().x, cases[i].x);
        EXPECT_EQ(Alice().GetPos().y, cases[i].y);
        EXPECT_EQ(Alice().GetPos().z, 3.0f);
        EXPECT_EQ(Alice().GetContentWidth(), 400);
    }
}

// A time without an easing cross-fades the picture but puts the layer where
// it goes at once; with an easing it also moves there over that time.
TEST_F(GxAvgSceneBuiltinTest, ATimeWithoutEasingCrossFadesButJumps)
{
    // The second statement adds easing 2 with the 200 x 300 "body" picture, whose middle place is
    // x (1024-200)/2 = 412 and y 768-300 = 468.
    ASSERT_NO_FATAL_FAILURE(Start(Labels({"sp.lcg(\"Alice\", \"a400x600\", \"M\", \"\", \"\", 500)",
                  "sp.lcg(\"Alice\", \"body\", \"M\", \"\", \"\", 500, 2)"})));
    ASSERT_TRUE(Run(u"C0"));
    EXPECT_TRUE(Alice().IsTransiting());
    EXPECT_EQ(Alice().GetTransit().m_TransitTimeTotal, 500);
    EXPECT_EQ(Alice().GetPos().x, 312.0f);
    // Without an easing no move action is queued; the position is set at once.
    EXPECT_TRUE(Alice().GetActions(0).empty());

    // The first cross-fade is ended so the second statement starts from a finished transit.
    Alice().EndTransit();
    ASSERT_TRUE(Run(u"C1"));
    EXPECT_EQ(Alice().GetTransit().m_TransitTimeTotal, 500);
    EXPECT_EQ(Alice().GetPos().x, 312.0f) << "still where the first picture stood";
    ASSERT_EQ(Alice().GetActions(0).size(), 1u);
    const GxActionParam& move = Alice().GetActions(0).front();
    EXPECT_EQ(move.m_ActionType, 2);
    EXPECT_EQ(move.m_TimeTotal, 500);
    EXPECT_EQ(move.m_InterMode, 2u);
    EXPECT_EQ(move.m_End.x, 412.0f);  // a 200 x 300 picture in the middle
    EXPECT_EQ(move.m_End.y, 468.0f);
    // Forty frames are expected to cover the 500 ms move under the manual clock.
    m_Driver->Step(40);
    EXPECT_EQ(Alice().GetPos().x, 412.0f);
    EXPECT_EQ(Alice().GetPos().y, 468.0f);
}

// The lines up to "endstand" name pictures drawn over each other into one;
// no lines fade the character out where it stands.
TEST_F(GxAvgSceneBuiltinTest, StandBlocksBuildOnePictureOrFadeOut)
{
    // THREE places Alice at left and top with order z 7 and time 0, so there is no transit. NONE
    // gives numbers 300, 10 and a 600 time but no picture lines, so it fades out and keeps x at 0.
    ASSERT_NO_FATAL_FAILURE(Start("*THREE\n# stand(\"Alice\", \"L\", \"T\", 7, 0)\nbody\neyes\nmouth\n# endstand\n# end()\n"
          "*NONE\n# stand(\"Alice\", 300, 10, \"\", 600)\n# endstand\n# end()\n"));
    ASSERT_TRUE(Run(u"THREE"));
    const GxLayerContent& built = Alice().GetCurrentContent();
    ASSERT_EQ(built.m_ContentType, kGxContentTexture);
    EXPECT_EQ(built.m_MultiContentFileName,
              (std::vector<std::u16string>{u"cg/stand/body.png", u"cg/stand/eyes.png", u"cg/stand/mouth.png"}));
    ASSERT_NE(built.texture, nullptr);
    // Later parts draw over earlier ones: (10, 10) is body red only, (60, 60) lies in the eyes'
    // square, and (120, 220) lies in the mouth's square.
    EXPECT_EQ(built.texture->GetPixel(10, 10), 0xFFFF0000u);
    EXPECT_EQ(built.texture->GetPixel(60, 60), 0xFF00FF00u);
    EXPECT_EQ(built.texture->GetPixel(120, 220), 0xFF0000FFu);
    EXPECT_EQ(Alice().GetPos().x, 0.0f);
    EXPECT_EQ(Alice().GetPos().y, 0.0f);
    EXPECT_EQ(Alice().GetOrderZ(), 7.0f);
    EXPECT_FALSE(Alice().IsTransiting());

    ASSERT_TRUE(Run(u"NONE"));
    EXPECT_EQ(Alice().GetCurrentContent().m_ContentType, kGxContentEmpty);
    EXPECT_TRUE(Alice().IsTransiting());
    EXPECT_EQ(Alice().GetTransit().m_TransitTimeTotal, 600);
    EXPECT_EQ(Alice().GetPos().x, 0.0f) << "a character fading out does not move";
}

TEST_F(GxAvgSceneBuiltinTest, BackgroundsClearTheCharactersUnlessKept)
{
    // An explicit 0 gives no transit, the seventh argument 1 keeps the characters, an empty time
    // counts as 0, an omitted time uses the default and transits, and 1000 with the "rule" picture
    // transits.
    const struct {
        std::string statement;
        bool transit;
        bool charactersKept;
    } cases[] = {
        {"bg(\"red\", 0)", false, false},
        {"bg(\"red\", 0, \"\", 0, 0, \"\", 1)", false, true},
        {"bg(\"red\", \"\")", false, false},  // an empty time is 0, not the default
        {"bg(\"red\")", true, false},
        {"bg(\"red\", 1000, \"rule\", 0, 0, \"\", 1)", true, true},
    };
    std::vector<std::string> statements;
    for (const auto& c : cases) statements.push_back(c.statement);
    ASSERT_NO_FATAL_FAILURE(Start(Labels(statements)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].statement);
        // Each case starts with no background transit, an empty background and a picture on Alice,
        // so clearing the characters is visible.
        m_Screen->StopBGTransit();
        Layer(kBGLayer).SetEmptyContent(0);
        ASSERT_TRUE(Alice().SetMultiTextureContent({u"cg/stand/body.png"}, 0));
        ASSERT_TRUE(Run(Label(i)));
        EXPECT_EQ(m_Screen->IsBGTransiting(), cases[i].transit);
        EXPECT_EQ(Layer(kBGLayer).GetCurrentContent().m_ContentFileName, u"cg/bg/red.png");
        // The background layer itself never reports a transit; only the screen's IsBGTransiting
        // does.
        EXPECT_EQ(Layer(kBGLayer).IsTransiting(), false);
        EXPECT_EQ(Alice().GetCurrentContent().m_ContentType, cases[i].charactersKept ? kGxContentTexture : kGxContentEmpty);
    }
}

TEST_F(GxAvgSceneBuiltinTest, EventPicturesUnlockTheirCGAndBringTheirWidePicture)
{
    // ev01 has both a CG row and an ev01_w picture; the second ev02 gives a colour, and the third
    // names ev01_w.png as its wide picture.
    ASSERT_NO_FATAL_FAILURE(Start(Labels({"ev(\"ev01\", 0)", "ev(\"ev02\", 0, \"\", 0, 0, 0x336699)", "ev(\"ev02\", 0, \"\", 0, 0, \"\", 0, \"ev01_w.png\")"})));
    ASSERT_TRUE(Run(u"C0"));
    EXPECT_TRUE(m_Core->GetUserState().perman.IsCGShown(u"ev01"));
    EXPECT_EQ(Layer(kBGWLayer).GetCurrentContent().m_ContentFileName, u"cg/ev/ev01_w.png");
    EXPECT_EQ(Layer(kBGLayer).GetCurrentContent().m_ContentFileName, u"cg/ev/ev01.png");

    ASSERT_TRUE(Run(u"C1"));
    // ev02 has no row in the CG table and stays locked.
    EXPECT_FALSE(m_Core->GetUserState().perman.IsCGShown(u"ev02"));
    // No ev02_w.png exists, so the wide layer is emptied.
    EXPECT_EQ(Layer(kBGWLayer).GetCurrentContent().m_ContentType, kGxContentEmpty);
    // 0x336699 splits into red 0x33 and blue 0x99, each divided by 255; alpha is 1 though the
    // colour gives none.
    const GxFColor color = Layer(kBGLayer).GetColor();
    EXPECT_FLOAT_EQ(color.r, 0x33 / 255.0f);
    EXPECT_FLOAT_EQ(color.b, 0x99 / 255.0f);
    EXPECT_FLOAT_EQ(color.a, 1.0f);

    ASSERT_TRUE(Run(u"C2"));
    EXPECT_EQ(Layer(kBGWLayer).GetCurrentContent().m_ContentFileName, u"cg/ev/ev01_w.png");
}

// Missing backgrounds and event pictures stop the script only with their
// switch; missing rule pictures, stand pictures, projects and movies always.
TEST_F(GxAvgSceneBuiltinTest, MissingFilesAndLayersStopTheScriptWithTheirMessage)
{
    // An empty message means the statement succeeds while the not-found switches are off.
    const struct {
        std::string statement;
        std::u16string message;  // empty: succeeds without the switches
    } cases[] = {
        {"bg(\"none\", 0)", u""},
        {"ev(\"none\", 0)", u""},
        {"bg()", u"bg:画像ファイルを指定してください"},
        {"bg(\"red\", 500, \"none\")", u"bg:トランジション画像ファイルが見つかりません"},
        {"ev(\"ev01\", 500, \"none\")", u"ev:トランジション画像ファイルが見つかりません[cg/tr/none]"},
        {"sp.lcg(\"Alice\", \"none\")", u"sp.lcg:画像ファイルが見つかりません[cg/stand/none]"},
        {"sp.lnc(\"Alice\", \"\", \"idle\")", u"sp.lnc:NCProjファイルが見つかりません[gnc/alice]"},
        {"sp.color(\"Nobody\")", u"sp.color:レイヤーが見つかりません。キャラ名[Nobody]は未定義です"},
        {"sp.shake(\"Nobody\")", u"sp.shake:レイヤーが見つかりません。命令が間違っているかキャラ名[Nobody]は未定義です"},
        {"sp.alpha(\"\")", u"sp.alpha:レイヤー名がありません"},
        {"mv(\"none\")", u"mv:動画ファイルが見つかりません[movies/none]"},
    };
    std::vector<std::string> statements;
    for (const auto& c : cases) statements.push_back(c.statement);
    ASSERT_NO_FATAL_FAILURE(Start(Labels(statements)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].statement);
        m_Log.Clear();
        // The run must fail exactly when a message is expected.
        EXPECT_EQ(Run(Label(i)), cases[i].message.empty());
        if (!cases[i].message.empty()) {
            EXPECT_TRUE(m_Log.Contains(cases[i].message));
        }
    }
    // Without the switches the substitute picture shows the missing name.
    ASSERT_TRUE(Run(Label(0)));
    EXPECT_TRUE(Layer(kBGLayer).IsSubstituteShown());

    // These switches turn missing backgrounds and event pictures into error stops.
    SetSwitches("ErrorStopNotFound_BG=1\r\nErrorStopNotFound_EV=1\r\n");
    m_Log.Clear();
    EXPECT_FALSE(Run(Label(0)));
    EXPECT_TRUE(m_Log.Contains(u"bg:画像ファイルが見つかりません"));
    EXPECT_FALSE(Run(Label(1)));
    EXPECT_TRUE(m_Log.Contains(u"ev:画像ファイルが見つかりません[cg/ev/none]"));
}

// "fin" and "fout" drop a fade still queued on the black layer; a time of 0
// changes it at once.
TEST_F(GxAvgSceneBuiltinTest, FadesDropTheQueuedFadeAndTimeZeroActsAtOnce)
{
    // fout() queues a 1000 ms fade to alpha 255, fin(0) drops it and sets 0 at once, fout(0) sets
    // 255 at once, and fin(300) queues 300 ms back to 0.
    ASSERT_NO_FATAL_FAILURE(Start(Labels({"fout()", "fin(0)", "fout(0)", "fin(300)"})));
    GxTaskLayer& fade = Layer(kGlobalFade);
    // The fade layer starts with no actions and alpha 0, so each change seen comes from the
    // statement.
    fade.ClearActions();
    fade.SetAlpha(0);
    ASSERT_TRUE(Run(u"C0"));
    ASSERT_EQ(fade.GetActions(0).size(), 1u);
    EXPECT_EQ(fade.GetActions(0).front().m_TimeTotal, 1000);
    EXPECT_EQ(fade.GetActions(0).front().m_End.x, 255.0f);
    ASSERT_TRUE(Run(u"C1"));
    EXPECT_TRUE(fade.GetActions(0).empty());
    EXPECT_EQ(fade.GetAlpha(), 0);
    ASSERT_TRUE(Run(u"C2"));
    EXPECT_EQ(fade.GetAlpha(), 255);
    ASSERT_TRUE(Run(u"C3"));
    ASSERT_EQ(fade.GetActions(0).size(), 1u);
    EXPECT_EQ(fade.GetActions(0).front().m_TimeTotal, 300);
    EXPECT_EQ(fade.GetActions(0).front().m_End.x, 0.0f);
}

// A movie file of size 0 fades the movie layer out instead of playing.
TEST_F(GxAvgSceneBuiltinTest, AnEmptyMovieFileFadesTheMovieLayerOut)
{
    // mv("empty", 300) fades the layer out over 300 ms; mv.autostop() sets the default 800, and
    // mv.autostop(250) sets 250.
    ASSERT_NO_FATAL_FAILURE(Start(Labels({"mv(\"empty\", 300)", "mv.autostop()", "mv.autostop(250)"})));
    GxTaskLayer& movie = Layer(kMovieLayer);
    // The layer is given colour content so there is something to fade from; after the run that
    // colour sits in the other of the layer's two content slots.
    movie.SetColorContent(0xFF123456, 0);
    m_Log.Clear();
    ASSERT_TRUE(Run(u"C0"));
    // Log level 1 holds the error texts, so an empty list means no attempt to open the movie
    // failed.
    EXPECT_TRUE(m_Log.TextsAt(1).empty()) << "no movie was tried";
    EXPECT_EQ(movie.GetCurrentContent().m_ContentType, kGxContentEmpty);
    EXPECT_EQ(movie.GetContent(1 - movie.GetIndexPos()).m_ContentType, kGxContentColor);
    EXPECT_EQ(movie.GetTransit().m_TransitTimeTotal, 300);
    ASSERT_TRUE(Run(u"C1"));
    EXPECT_EQ(movie.GetMovieAutoDisappearTime(), 800);
    ASSERT_TRUE(Run(u"C2"));
    EXPECT_EQ(movie.GetMovieAutoDisappearTime(), 250);
}

// A motion of the character's project, by group (the first when none is
// named) and motion; its position takes numbers only, no position words.
TEST_F(GxAvgSceneBuiltinTest, MotionsComeFromTheCharactersProject)
{
    // The project has two groups, "body" with "idle" and "face" with "smile"; "body" comes first
    // and is chosen when no group is named.
    GxNcProject project;
    GxAddTestMotion(project, u"body", u"idle");
    GxAddTestMotion(project, u"face", u"smile");
    WriteFile("gnc/keep", "");
    ASSERT_TRUE(GxWriteTestProject("gnc/alice.gnc", project, false));
    // C0 picks the first group at x 40 with order z 5 over 300 ms, and its "M" for y gives 0. C1
    // keeps x for the empty value and sets y 12. C2 names a missing group, and C3 with no motion
    // empties the layer over the default 800 ms.
    ASSERT_NO_FATAL_FAILURE(Start(Labels({"sp.lnc(\"Alice\", \"\", \"idle\", 40, \"M\", 5, 300)",
                                          "sp.lnc(\"Alice\", \"face\", \"smile\", \"\", 12)",
                                          "sp.lnc(\"Alice\", \"hands\", \"idle\")", "sp.lnc(\"Alice\")"})));
    // z is set to 3 first to show that sp.lnc leaves it alone.
    Alice().SetPos(7, 9, 3);
    ASSERT_TRUE(Run(u"C0"));
    const GxLayerContent& idle = Alice().GetCurrentContent();
    EXPECT_EQ(idle.m_ContentType, kGxContentProject);
    EXPECT_EQ(idle.m_ContentFileName, u"gnc/alice.gnc");
    EXPECT_EQ(idle.m_ImageName, u"gnc/gis/");
    EXPECT_EQ(idle.m_MotionGroupName, u"body");
    EXPECT_EQ(idle.m_MotionName, u"idle");
    EXPECT_EQ(Alice().GetTransit().m_TransitTimeTotal, 300);
    EXPECT_EQ(Alice().GetPos().x, 40.0f);
    EXPECT_EQ(Alice().GetPos().y, 0.0f);
    EXPECT_EQ(Alice().GetPos().z, 3.0f);
    EXPECT_EQ(Alice().GetOrderZ(), 5.0f);

    ASSERT_TRUE(Run(u"C1"));
    EXPECT_EQ(Alice().GetCurrentContent().m_MotionGroupName, u"face");
    EXPECT_EQ(Alice().GetPos().x, 40.0f);
    EXPECT_EQ(Alice().GetPos().y, 12.0f);

    m_Log.Clear();
    EXPECT_FALSE(Run(u"C2"));
    EXPECT_TRUE(m_Log.Contains(u"sp.lnc:モーショングループが存在しないか読み込みミスです"));

    ASSERT_TRUE(Run(u"C3"));
    EXPECT_EQ(Alice().GetCurrentContent().m_ContentType, kGxContentEmpty);
    EXPECT_EQ(Alice().GetTransit().m_TransitTimeTotal, 800);
}

// Omitted colours are white and given ones opaque; a flash queues behind
// the one still running.
TEST_F(GxAvgSceneBuiltinTest, LooksTakeTheirDefaultsAndFlashesQueue)
{
    // 0x80FF0000 comes out opaque red, so its top byte is not used as alpha; an omitted colour is
    // white, sp.alpha defaults to 255 and sp.blend to mode 2; the flash colour 0x0000FF is blue.
    ASSERT_NO_FATAL_FAILURE(Start(Labels({"sp.color(\"Alice\", 0x80FF0000)", "sp.color(\"Alice\")",
                                          "sp.alpha(\"Alice\")", "sp.blend(\"Alice\")", "flash(\"\", 200, 0x0000FF)"})));
    // All zeros first, so the defaults that follow are visible.
    Alice().SetColor(0, 0, 0, 0);
    ASSERT_TRUE(Run(u"C0"));
    EXPECT_EQ(Alice().GetColor(), (GxFColor{1, 0, 0, 1}));
    ASSERT_TRUE(Run(u"C1"));
    EXPECT_EQ(Alice().GetColor(), (GxFColor{1, 1, 1, 1}));
    Alice().SetAlpha(3);
    Alice().SetBlendMode(5);
    ASSERT_TRUE(Run(u"C2"));
    ASSERT_TRUE(Run(u"C3"));
    EXPECT_EQ(Alice().GetAlpha(), 255);
    EXPECT_EQ(Alice().GetBlendMode(), 2);

    GxTaskLayer& flash = Layer(kGlobalFlash);
    flash.ClearActions();
    // This 50 ms wait stands for a flash still running; the new flash queues three actions behind
    // it: the colour (type 12), 1000 ms up to 255, and 200 ms back to 0.
    flash.AddWaitAction(0, 50);
    ASSERT_TRUE(Run(u"C4"));
    const std::deque<GxActionParam>& queued = flash.GetActions(0);
    ASSERT_EQ(queued.size(), 4u);
    EXPECT_EQ(queued[1].m_ActionType, 12);
    EXPECT_EQ(queued[1].m_End.x, 0.0f);  // red
    EXPECT_EQ(queued[1].m_End.z, 1.0f);  // blue
    EXPECT_EQ(queued[2].m_TimeTotal, 1000);
    EXPECT_EQ(queued[2].m_End.x, 255.0f);
    EXPECT_EQ(queued[3].m_TimeTotal, 200);
    EXPECT_EQ(queued[3].m_End.x, 0.0f);
}

// The movie's size, loops and start reach the movie layer, which plays it.
TEST_F(GxAvgSceneBuiltinTest, MoviesPlayWithTheirSizeLoopsAndStart)
{
    WriteFile("movies/keep", "");
    // ffmpeg's lavfi colour source makes a 1-second, 64 x 48, 30 fps blue clip encoded as MPEG-1.
    ASSERT_TRUE(GxTestFfmpeg({"-f", "lavfi", "-i", "color=c=blue:s=64x48:r=30:d=1", "-c:v", "mpeg1video", "-f", "mpeg",
                              Path("movies/clip.mpg")}));
    // The arguments are time 0, size 64 x 48, loops 3 and start 500; the layer is expected to hold
    // a loop count of 2 and a start of 500 / 1000 = 0.5.
    ASSERT_NO_FATAL_FAILURE(Start(Labels({"mv(\"clip\", 0, 64, 48, 3, 500)"})));
    ASSERT_TRUE(Run(u"C0"));
    GxTaskLayer& layer = Layer(kMovieLayer);
    const GxLayerContent& movie = layer.GetCurrentContent();
    EXPECT_EQ(movie.m_ContentType, kGxContentMovie);
    EXPECT_EQ(movie.m_ContentFileName, u"movies/clip.mpg");
    EXPECT_EQ(movie.m_Width, 64);
    EXPECT_EQ(movie.m_Height, 48);
    EXPECT_EQ(movie.m_LoopCount, 2);
    EXPECT_EQ(movie.m_LoopStartPos, 0.5);
    EXPECT_FALSE(layer.IsTransiting());
    EXPECT_TRUE(layer.IsMoviePlaying());
}
