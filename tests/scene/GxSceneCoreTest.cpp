// The core's part in scene content: the UI image sets and the effect table's
// projects loaded at start-up (a missing set is reported, the rest still
// load) and every project and image set freed at shutdown.
#include <unistd.h>

#include <memory>

#include "GxImageSetFiles.h"
#include "GxProjectFiles.h"
#include "app/GxCore.h"
#include "gfx/GxCoreDisplay.h"
#include "data/GxDatabases.h"
#include "scene/GxNcCrammedImageSetFactory.h"
#include "scene/GxNcEffectPool.h"
#include "scene/GxNcImageSetPool.h"
#include "scene/GxNcProjectFactory.h"
#include "support/GxTestSupport.h"

class GxSceneCoreTest : public GxGameFolderTest {
protected:
    void TearDown() override
    {
        GxNcImageSetPool::Clear();
        GxReleaseTestScene();
        GxGameFolderTest::TearDown();
    }
};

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
    GxCore core(std::make_unique<GxNullCoreDisplay>(), options);
    ASSERT_TRUE(core.Startup());
    EXPECT_NE(GxNcImageSetPool::Get(u"uigis/ui_common.gis"), nullptr);
    EXPECT_NE(GxNcImageSetPool::Get(u"uigis/ui_iconpool.gis"), nullptr);
    EXPECT_EQ(GxNcImageSetPool::Get(u"uigis/ui_avgmain.gis"), nullptr);
    EXPECT_TRUE(m_Log.Contains(u"GxNcImageSetPool::Add イメージセット読み込み失敗[uigis/ui_avgmain.gis]\n"));
    EXPECT_EQ(GxNcEffectPool::GetCount(), 1u);

    // A project some screen forgot to release is listed, then freed with the rest.
    GxGetProjectFactory().GetProject(u"gnc/leaked.gnc", u"gnc/gis", false);
    core.Shutdown();
    EXPECT_TRUE(m_Log.Contains(u"Warning/GxNcProjectFactory Object Not Released(gnc/leaked.gnc)\n"));
    EXPECT_EQ(GxGetProjectFactory().Find(u"gnc/leaked.gnc"), nullptr);
    EXPECT_EQ(GxNcImageSetPool::Get(u"uigis/ui_common.gis"), nullptr);
    EXPECT_EQ(GxGetCrammedImageSetFactory().Find(u"uigis/ui_common.gis"), nullptr);
    EXPECT_EQ(GxNcEffectPool::GetCount(), 0u);
    EXPECT_EQ(GxGetProjectFactory().Find(u"gnc/fx.gnc"), nullptr);
}
