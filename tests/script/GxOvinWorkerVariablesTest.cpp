// Variables of the engine and of a worker across new games, saves and
// images that changed since the save was written.
#include <gtest/gtest.h>

#include "data/GxContentTextReader.h"
#include "data/GxContentTextWriter.h"
#include "script/GxOvin.h"
#include "script/GxOvinWorkerVariables.h"
#include "support/GxMemoryFile.h"
#include "support/GxTestSupport.h"

namespace {

// Every declaration gets an integer initial value.
GxOvinVariableDefinition Declare(std::u16string name, int32_t scope, int64_t init)
{
    GxOvinVariableDefinition definition;
    definition.m_Name = std::move(name);
    definition.m_Scope = scope;
    definition.m_InitValue.SetInt(init);
    return definition;
}

// Engine-wide and GLOBAL declarations of every lifetime and scripts with
// STATIC ones; `extra` adds one more GLOBAL_INGAME variable.
void BuildImage(GxOvin& ovin, const std::vector<std::u16string>& scripts, bool extra)
{
    ovin.ClearDefinitions();
    ovin.AddVariableDefinition(Declare(u"gp", SCOPE_GLOBAL_PERMAN, 1));
    ovin.AddVariableDefinition(Declare(u"gi", SCOPE_GLOBAL_INGAME, 2));
    ovin.AddVariableDefinition(Declare(u"gn", SCOPE_GLOBAL_NOSAVE, 3));
    ovin.AddVariableDefinition(Declare(u"ep", SCOPE_EXTERN_PERMAN, 4));
    ovin.AddVariableDefinition(Declare(u"ei", SCOPE_EXTERN_INGAME, 5));
    if (extra) {
        ovin.AddVariableDefinition(Declare(u"newer", SCOPE_GLOBAL_INGAME, 9));
    }
    for (const std::u16string& name : scripts) {
        auto script = std::make_unique<GxOvinScript>(&ovin);
        script->m_ScriptName = name;
        script->m_VariableDefine = {Declare(u"sp", SCOPE_STATIC_PERMAN, 6), Declare(u"si", SCOPE_STATIC_INGAME, 7),
                                    Declare(u"sn", SCOPE_STATIC_NOSAVE, 8)};
        ovin.AddScript(std::move(script));
    }
}

// Overwrites every variable in the engine's extern table, the worker's global table and the table
// of each script entity, so any later value other than `value` comes from a reset or a load.
void SetEverything(GxOvin& ovin, GxOvinWorkerVariables& worker, int64_t value)
{
    const auto setTable = [value](GxOvinVariableTable& table) {
        for (const GxOvinVariableSet& variable : table.GetVariables()) {
            table.Find(variable.m_Name)->m_Value.SetInt(value);
        }
    };
    setTable(ovin.GetExternVariables());
    setTable(worker.GetGlobalVariables());
    for (auto& [name, entity] : worker.m_pScriptEntity) {
        setTable(entity->m_Variables);
    }
}

// Find's result is dereferenced unchecked, so the variable must exist; Static below needs its
// script entity to exist as well.
int64_t Global(GxOvinWorkerVariables& worker, std::u16string_view name)
{
    return worker.GetGlobalVariables().Find(name)->m_Value.GetInt64();
}

int64_t Static(GxOvinWorkerVariables& worker, std::u16string_view script, std::u16string_view name)
{
    return worker.FindScriptEntity(script)->m_Variables.Find(name)->m_Value.GetInt64();
}

// A saved game: the engine's variables, then the worker's, both INGAME.
std::string SaveGame(const GxOvin& ovin, const GxOvinWorkerVariables& worker, int32_t filter)
{
    GxMemoryFile file;
    GxContentTextWriter writer(file.Get());
    EXPECT_TRUE(ovin.SaveVariables(writer, filter));
    EXPECT_TRUE(worker.SaveVariables(writer, filter));
    return file.Bytes();
}

class GxOvinWorkerVariablesTest : public GxGameFolderTest {
protected:
    GxOvin m_Ovin;
    GxOvinWorkerVariables m_Worker{&m_Ovin};
};

} // namespace

// PERMAN variables keep 100, while INGAME and NOSAVE ones, whether global, static or extern, go
// back to their initial values.
TEST_F(GxOvinWorkerVariablesTest, NewGameResetsAllButPermanentVariables)
{
    BuildImage(m_Ovin, {u"a.txt"}, false);
    m_Ovin.InitExternVariables();
    m_Worker.InitVariables();
    SetEverything(m_Ovin, m_Worker, 100);
    m_Ovin.ResetExternForNewGame();
    m_Worker.ResetForNewGame();
    EXPECT_EQ(Global(m_Worker, u"gp"), 100);
    EXPECT_EQ(Global(m_Worker, u"gi"), 2);
    EXPECT_EQ(Global(m_Worker, u"gn"), 3);
    EXPECT_EQ(Static(m_Worker, u"a.txt", u"sp"), 100);
    EXPECT_EQ(Static(m_Worker, u"a.txt", u"si"), 7);
    EXPECT_EQ(Static(m_Worker, u"a.txt", u"sn"), 8);
    EXPECT_EQ(m_Ovin.GetExternVariables().Find(u"ep")->m_Value.GetInt64(), 100);
    EXPECT_EQ(m_Ovin.GetExternVariables().Find(u"ei")->m_Value.GetInt64(), 5);
}

TEST_F(GxOvinWorkerVariablesTest, SavedGamesHoldOnlyInGameVariablesAndSurviveANewerImage)
{
    BuildImage(m_Ovin, {u"a.txt", u"gone.txt"}, false);
    m_Ovin.InitExternVariables();
    m_Worker.InitVariables();
    SetEverything(m_Ovin, m_Worker, 100);
    const std::string save = SaveGame(m_Ovin, m_Worker, FILTER_INGAME);
    // The quoted names of PERMAN and NOSAVE variables must not appear in an INGAME save.
    for (const char* absent : {"\"gp\"", "\"gn\"", "\"sp\"", "\"sn\"", "\"ep\""}) {
        EXPECT_EQ(save.find(absent), std::string::npos) << absent;
    }
    // Both a.txt and gone.txt are written as script entities.
    EXPECT_NE(save.find("05\tm_pScriptEntitySize\t2\n"), std::string::npos);

    // The newer image lost "gone.txt" and declares "newer".
    GxOvin newer;
    GxOvinWorkerVariables worker(&newer);
    BuildImage(newer, {u"a.txt"}, true);
    newer.InitExternVariables();
    worker.InitVariables();
    // Set to 50 first, so any variable the save does not replace still shows 50 afterwards.
    SetEverything(newer, worker, 50);
    GxContentTextReader reader(save.data(), save.size());
    ASSERT_TRUE(newer.ReplaceVariables(reader, FILTER_INGAME));
    ASSERT_TRUE(worker.ReplaceVariables(reader, FILTER_INGAME));
    // The whole save is consumed with no errors, even though the entity for gone.txt has no script
    // in the newer image and is not kept.
    EXPECT_TRUE(reader.IsEnd());
    EXPECT_EQ(reader.GetErrorCount(), 0u);
    EXPECT_EQ(Global(worker, u"gi"), 100);
    EXPECT_EQ(Global(worker, u"newer"), 9);  // reset to its initial value, not in the save
    EXPECT_EQ(Global(worker, u"gn"), 50);    // NOSAVE keeps its value across loads
    // PERMAN was left out of the INGAME save, so it keeps 50.
    EXPECT_EQ(Global(worker, u"gp"), 50);
    EXPECT_EQ(Static(worker, u"a.txt", u"si"), 100);
    EXPECT_EQ(newer.GetExternVariables().Find(u"ei")->m_Value.GetInt64(), 100);
    EXPECT_EQ(worker.FindScriptEntity(u"gone.txt"), nullptr);
}

TEST_F(GxOvinWorkerVariablesTest, PermanentDataMergesAndReAddsMissingDeclarations)
{
    BuildImage(m_Ovin, {u"a.txt"}, false);
    m_Ovin.InitExternVariables();
    m_Worker.InitVariables();
    SetEverything(m_Ovin, m_Worker, 100);
    // Only PERMAN variables are written here.
    const std::string permanent = SaveGame(m_Ovin, m_Worker, FILTER_PERMAN);

    GxOvin fresh;
    GxOvinWorkerVariables worker(&fresh);
    BuildImage(fresh, {u"a.txt", u"b.txt"}, true);
    fresh.InitExternVariables();
    worker.InitVariables();
    GxContentTextReader reader(permanent.data(), permanent.size());
    // Loading merges the save into tables already set up: saved PERMAN values come in, and the
    // rest, such as gi, keep their initial values.
    ASSERT_TRUE(fresh.LoadVariables(reader, FILTER_PERMAN));
    ASSERT_TRUE(worker.LoadVariables(reader, FILTER_PERMAN));
    EXPECT_EQ(Global(worker, u"gp"), 100);
    EXPECT_EQ(Global(worker, u"gi"), 2);
    EXPECT_EQ(Static(worker, u"a.txt", u"sp"), 100);
    // b.txt was not in the save, so its sp keeps its initial value of 6.
    EXPECT_EQ(Static(worker, u"b.txt", u"sp"), 6);
    EXPECT_EQ(fresh.GetExternVariables().Find(u"ep")->m_Value.GetInt64(), 100);

    // Re-adding after the load creates what neither the save nor the table had.
    worker.GetGlobalVariables().Clear();
    worker.ReAddVariables();
    EXPECT_EQ(Global(worker, u"newer"), 9);
}
