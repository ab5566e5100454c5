// The core's part in scene content: the UI image sets and the effect table's
// projects loaded at start-up (a missing set is reported, the rest still
// load) and every project and image set freed at shutdown, all held by the
// core's own scene content.
#include <unistd.h>

#include <memory>

#include "GxImageSetFiles.h"
#include "GxProjectFiles.h"
#include "app/GxCore.h"
#include "gfx/GxCoreDisplay.h"
#include "data/GxDatabases.h"
#include "scene/GxNcSceneContent.h"
#include "support/GxTestSupport.h"

class GxSceneCoreTest : public GxGameFolderTest {};

TEST_F(GxSceneCoreTest, SceneContentLivesFromStartupToShutdown)
{
    WriteFile("system/sysconf.ini",
              "APP_TITLE=SceneCoreTest" + std::to_string(getpid()) + "\nSAVE_TO_MYDOCUMENTS=0\nAPP_SAVEDIR=save\n");
    GxTestImageSet set;
    set.atlases = {{u"absent_atlas.png", 8, 8}};
    for (const char* name : {"uigis/ui_common.gis", "uigis/ui_iconpool.gis"}) {
        WriteFile(name, "");
        ASSERT_TRUE(GxWriteTestImageSet(Path(name), set));
    }
    GxNcProject effects;
    GxAddTestMotion(effects, u"fx", u"sparkle");
    WriteFile("gnc/fx.gnc", "");
    ASSERT_TRUE(GxWriteTestProject(Path("gnc/fx.gnc"), effects, false));
    WriteFile("data/db_effect.txt", "#ID\tGNCName\tMotionGroup\tMotion\tName\tDescript\n1\tfx.gnc\tfx\tsparkle\tsparkle\t\n");
    GxManualFrameClock clock{1000000, 1};
    GxCoreOptions options;
    options.headless = true;
    options.clock = &clock;
    auto core = std::make_unique<GxCore>(std::make_unique<GxNullCoreDisplay>(), options);
    GxNcSceneContent* scene = GxNcSceneContent::Current();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(core->Startup());
    EXPECT_NE(scene->ImageSetPool().Get(u"uigis/ui_common.gis"), nullptr);
    EXPECT_NE(scene->ImageSetPool().Get(u"uigis/ui_iconpool.gis"), nullptr);
    EXPECT_EQ(scene->ImageSetPool().Get(u"uigis/ui_avgmain.gis"), nullptr);
    EXPECT_TRUE(m_Log.Contains(u"GxNcImageSetPool::Add イメージセット読み込み失敗[uigis/ui_avgmain.gis]\n"));
    EXPECT_EQ(scene->EffectPool().GetCount(), 1u);

    // A project some screen forgot to release is listed, then freed with the rest.
    GxGetProjectFactory()->GetProject(u"gnc/leaked.gnc", u"gnc/gis", false);
    core->Shutdown();
    EXPECT_TRUE(m_Log.Contains(u"Warning/GxNcProjectFactory Object Not Released(gnc/leaked.gnc)\n"));
    EXPECT_EQ(scene->Projects().Find(u"gnc/leaked.gnc"), nullptr);
    EXPECT_EQ(scene->ImageSetPool().Get(u"uigis/ui_common.gis"), nullptr);
    EXPECT_EQ(scene->ImageSets().Find(u"uigis/ui_common.gis"), nullptr);
    EXPECT_EQ(scene->EffectPool().GetCount(), 0u);
    EXPECT_EQ(scene->Projects().Find(u"gnc/fx.gnc"), nullptr);

    // The scene content is the core's: it goes with it.
    core.reset();
    EXPECT_EQ(GxNcSceneContent::Current(), nullptr);
    EXPECT_EQ(GxGetProjectFactory(), nullptr);
}
