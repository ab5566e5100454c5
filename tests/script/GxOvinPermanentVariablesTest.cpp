// The script variables kept in the permanent data: the engine's and the
// main worker's PERMAN variables go into the file with the flags, and come
// back merged, or not at all.
#include <gtest/gtest.h>

#include "data/GxUserDataPerman.h"
#include "script/GxOvin.h"
#include "script/GxOvinPermanentVariables.h"
#include "script/GxOvinWorkerVariables.h"
#include "support/GxTestSupport.h"

namespace {

GxOvinVariableDefinition Declare(std::u16string name, int32_t scope, int64_t init)
{
    GxOvinVariableDefinition definition;
    definition.m_Name = std::move(name);
    definition.m_Scope = scope;
    definition.m_InitValue.SetInt(init);
    return definition;
}

// One image: an EXTERN, a GLOBAL and a STATIC variable kept across games,
// and an in-game GLOBAL one that the permanent data must not hold.
class ScriptVariables {
public:
    ScriptVariables()
    {
        m_Ovin.AddVariableDefinition(Declare(u"ep", SCOPE_EXTERN_PERMAN, 1));
        m_Ovin.AddVariableDefinition(Declare(u"gp", SCOPE_GLOBAL_PERMAN, 2));
        m_Ovin.AddVariableDefinition(Declare(u"gi", SCOPE_GLOBAL_INGAME, 3));
        auto script = std::make_unique<GxOvinScript>(&m_Ovin);
        script->m_ScriptName = u"a.txt";
        script->m_VariableDefine = {Declare(u"sp", SCOPE_STATIC_PERMAN, 4)};
        m_Ovin.AddScript(std::move(script));
        m_Ovin.InitExternVariables();
        m_Worker.InitVariables();
    }

    void Set(int64_t ep, int64_t gp, int64_t gi, int64_t sp)
    {
        m_Ovin.GetExternVariables().Find(u"ep")->m_Value.SetInt(ep);
        m_Worker.GetGlobalVariables().Find(u"gp")->m_Value.SetInt(gp);
        m_Worker.GetGlobalVariables().Find(u"gi")->m_Value.SetInt(gi);
        m_Worker.FindScriptEntity(u"a.txt")->m_Variables.Find(u"sp")->m_Value.SetInt(sp);
    }

    std::vector<int64_t> Values()
    {
        return {m_Ovin.GetExternVariables().Find(u"ep")->m_Value.GetInt64(),
                m_Worker.GetGlobalVariables().Find(u"gp")->m_Value.GetInt64(),
                m_Worker.GetGlobalVariables().Find(u"gi")->m_Value.GetInt64(),
                m_Worker.FindScriptEntity(u"a.txt")->m_Variables.Find(u"sp")->m_Value.GetInt64()};
    }

    GxOvin m_Ovin;
    GxOvinWorkerVariables m_Worker{&m_Ovin};
    GxOvinPermanentVariables m_Permanent{m_Ovin, m_Worker};
};

class GxOvinPermanentVariablesTest : public GxGameFolderTest {
protected:
    std::u16string Wide(const std::string& relativePath) const
    {
        const std::string path = Path(relativePath);
        return std::u16string(path.begin(), path.end());
    }
};

}  // namespace

TEST_F(GxOvinPermanentVariablesTest, PermanentVariablesTravelWithTheFlagsInBothForms)
{
    for (const bool binary : {true, false}) {
        ScriptVariables saved;
        saved.Set(10, 20, 30, 40);
        GxUserDataPerman perman;
        perman.SetMessageRead(u"a.txt", 5);
        ASSERT_TRUE(perman.Save(Wide("permanent.dat"), binary, &saved.m_Permanent));

        ScriptVariables loaded;
        GxUserDataPerman read;
        ASSERT_TRUE(read.Load(Wide("permanent.dat"), &loaded.m_Permanent)) << binary;
        EXPECT_EQ(read, perman);
        EXPECT_EQ(loaded.Values(), (std::vector<int64_t>{10, 20, 3, 40})) << binary;
    }
}

TEST_F(GxOvinPermanentVariablesTest, VariablesThatCannotBeReadKeepTheirValues)
{
    ScriptVariables saved;
    saved.Set(10, 20, 30, 40);
    GxUserDataPerman perman;
    perman.SetCGShown(u"ev");
    ASSERT_TRUE(perman.Save(Wide("full.dat"), true, &saved.m_Permanent));
    ASSERT_TRUE(perman.Save(Wide("flags.dat"), true, nullptr));
    const std::string full = ReadFile("full.dat");
    const size_t variablesStart = ReadFile("flags.dat").size();

    // Every cut inside the variables: the engine's table may already have
    // merged when the worker's part breaks, and must get its value back.
    ScriptVariables loaded;
    loaded.Set(7, 8, 9, 6);
    GxUserDataPerman read;
    for (size_t length = variablesStart; length < full.size(); ++length) {
        WriteFile("cut.dat", full.substr(0, length));
        EXPECT_FALSE(read.Load(Wide("cut.dat"), &loaded.m_Permanent)) << length;
        ASSERT_EQ(loaded.Values(), (std::vector<int64_t>{7, 8, 9, 6})) << length;
        ASSERT_EQ(read, GxUserDataPerman{}) << length;
    }
}
