// Variable tables: creation by assignment, definitions, resets by lifetime,
// the saved records with their filters, and the lookup order.
#include <gtest/gtest.h>

#include "data/GxContentBinaryReader.h"
#include "data/GxContentBinaryWriter.h"
#include "data/GxContentTextReader.h"
#include "data/GxContentTextWriter.h"
#include "script/GxOvinVariableTable.h"
#include "support/GxMemoryFile.h"
#include "support/GxTestSupport.h"

namespace {

using V = GxOvinVariable;

GxOvinVariableDefinition Definition(std::u16string name, int32_t scope, int32_t arraySize, V init)
{
    GxOvinVariableDefinition definition;
    definition.m_Name = std::move(name);
    definition.m_Scope = scope;
    definition.m_ArraySize = arraySize;
    definition.m_InitValue = std::move(init);
    definition.m_ScriptName = u"main.txt";
    definition.m_Line = 3;
    return definition;
}

// One variable of every scope, each initialised to its scope number.
GxOvinVariableTable TableOfEveryScope(int32_t tableClass, std::vector<GxOvinVariableDefinition>& definitions)
{
    GxOvinVariableTable table(tableClass);
    // Adds one variable for each scope from SCOPE_LOCAL to SCOPE_EXTERN_NOSAVE, named by
    // GxOvinScopeName. The definitions also go into the caller's vector, which ResetByFilter later
    // needs to restore initial values.
    for (int32_t scope = SCOPE_LOCAL; scope <= SCOPE_EXTERN_NOSAVE; ++scope) {
        definitions.push_back(Definition(GxOvinScopeName(scope), scope, -1, V::FromInt(scope)));
        table.AddFromDefinition(definitions.back());
    }
    return table;
}

// Returns the names in storage order, which the tests use to check where new variables are placed.
std::vector<std::u16string> NamesOf(const GxOvinVariableTable& table)
{
    std::vector<std::u16string> names;
    for (const GxOvinVariableSet& variable : table.GetVariables()) {
        names.push_back(variable.m_Name);
    }
    return names;
}

class GxOvinVariableTableTest : public GxGameFolderTest {};

} // namespace

TEST_F(GxOvinVariableTableTest, AssignmentCreatesWithTheScopeOfTheTable)
{
    // A variable created by assignment takes the scope of the table's class. The unknown classes 0
    // and 7 fall back to SCOPE_LOCAL.
    const std::pair<int32_t, int32_t> cases[] = {
        {TABLE_LOCAL, SCOPE_LOCAL},         {TABLE_STATIC, SCOPE_STATIC_INGAME}, {TABLE_GLOBAL, SCOPE_GLOBAL_INGAME},
        {TABLE_EXTERN, SCOPE_EXTERN_INGAME}, {0, SCOPE_LOCAL},                    {7, SCOPE_LOCAL},
    };
    for (const auto& [tableClass, scope] : cases) {
        GxOvinVariableTable table(tableClass);
        const V five = V::FromInt(5);
        EXPECT_TRUE(table.CreateLocal(u"x", -1, &five));
        EXPECT_EQ(table.Find(u"x")->m_Scope, scope) << tableClass;
    }
    GxOvinVariableTable table;
    const V seven = V::FromInt(7);
    EXPECT_TRUE(table.CreateLocal(u"arr", 2, &seven));
    // An array size of 2 gives three elements, each set from the initial value.
    EXPECT_EQ(table.Find(u"arr")->m_Value.GetArraySize(), 3u);
    // Creating an existing name again replaces its value, here with a one-element array whose
    // element is Null.
    EXPECT_TRUE(table.CreateLocal(u"arr", 0, nullptr));
    EXPECT_TRUE(table.Find(u"arr")->m_Value.GetElement(0)->IsNull());
    EXPECT_TRUE(table.CreateLocal(u"empty", -1, nullptr));
    EXPECT_TRUE(table.Find(u"empty")->m_Value.IsNull());
    // A size of -2 is refused, and lookup is case-sensitive, so "Arr" is not found.
    EXPECT_FALSE(table.CreateLocal(u"bad", -2, &seven));
    EXPECT_EQ(table.Find(u"Arr"), nullptr);
    // Add on an existing name returns the existing variable and ignores the scope passed in.
    EXPECT_EQ(table.Add(u"arr", V::FromInt(1), SCOPE_GLOBAL_PERMAN)->m_Scope, SCOPE_LOCAL);
    // A failed store still leaves the new variable behind, as Null.
    EXPECT_EQ(NamesOf(table), (std::vector<std::u16string>{u"arr", u"empty", u"bad"}));
}

TEST_F(GxOvinVariableTableTest, DefinitionsGiveInitialValues)
{
    V initialiser;
    initialiser.SetElement(1, V::FromStr(u"b"));
    GxOvinVariableTable table(TABLE_GLOBAL);
    // The second definition of "scalar" is ignored, so the value 4 and the INGAME scope of the
    // first remain.
    table.AddFromDefinition(Definition(u"scalar", SCOPE_GLOBAL_INGAME, -1, V::FromInt(4)));
    table.AddFromDefinition(Definition(u"sized", SCOPE_GLOBAL_INGAME, 3, V::FromInt(4)));
    table.AddFromDefinition(Definition(u"listed", SCOPE_GLOBAL_INGAME, 5, initialiser));
    table.AddFromDefinition(Definition(u"scalar", SCOPE_GLOBAL_PERMAN, -1, V::FromInt(9)));
    EXPECT_EQ(table.Find(u"scalar")->m_Value.GetInt64(), 4);
    EXPECT_EQ(table.Find(u"scalar")->m_Scope, SCOPE_GLOBAL_INGAME);
    // A sized array with a scalar initial value gets Null elements, not copies of the value.
    EXPECT_EQ(table.Find(u"sized")->m_Value.GetArraySize(), 3u);
    EXPECT_TRUE(table.Find(u"sized")->m_Value.GetElement(0)->IsNull());
    // An array initialiser is kept as it is, whatever the declared size.
    EXPECT_EQ(table.Find(u"listed")->m_Value.GetArraySize(), 2u);
}

TEST_F(GxOvinVariableTableTest, ResetByFilterRestoresSelectedScopesOfTheTableClass)
{
    std::vector<GxOvinVariableDefinition> definitions;
    GxOvinVariableTable global = TableOfEveryScope(TABLE_GLOBAL, definitions);
    for (const GxOvinVariableSet& variable : global.GetVariables()) {
        global.Find(variable.m_Name)->m_Value.SetInt(100);
    }
    global.CreateLocal(u"undeclared", -1, nullptr);
    global.Find(u"undeclared")->m_Value.SetInt(100);

    // Resetting restores each selected variable from its definition. The undeclared variable has
    // no definition, so it becomes Null, which GetInt64 reads as 0.
    global.ResetByFilter(FILTER_INGAME, definitions);
    global.ResetByFilter(FILTER_NOSAVE, definitions);
    std::vector<int64_t> values;
    for (const GxOvinVariableSet& variable : global.GetVariables()) {
        values.push_back(variable.m_Value.GetInt64());
    }
    // Only GLOBAL_INGAME, GLOBAL_NOSAVE and the undeclared (GLOBAL_INGAME) one reset.
    EXPECT_EQ(values, (std::vector<int64_t>{100, 100, 100, 100, 100, 6, 7, 100, 100, 100, 0}));
    EXPECT_TRUE(global.Find(u"undeclared")->m_Value.IsNull());

    definitions.clear();
    GxOvinVariableTable statics = TableOfEveryScope(TABLE_STATIC, definitions);
    for (const GxOvinVariableSet& variable : statics.GetVariables()) {
        statics.Find(variable.m_Name)->m_Value.SetInt(100);
    }
    // In a static table, FILTER_PERMAN restores STATIC_PERMAN to 2 and EXTERN_PERMAN to 8, but
    // leaves STATIC_INGAME alone.
    statics.ResetByFilter(FILTER_PERMAN, definitions);
    EXPECT_EQ(statics.Find(u"STATIC_PERMAN")->m_Value.GetInt64(), 2);
    EXPECT_EQ(statics.Find(u"EXTERN_PERMAN")->m_Value.GetInt64(), 8);
    EXPECT_EQ(statics.Find(u"STATIC_INGAME")->m_Value.GetInt64(), 100);
}

TEST_F(GxOvinVariableTableTest, SavedRecordsFollowTheFilterAndLoadingMerges)
{
    std::vector<GxOvinVariableDefinition> definitions;
    const GxOvinVariableTable source = TableOfEveryScope(TABLE_LOCAL, definitions);
    GxMemoryFile file;
    GxContentTextWriter writer(file.Get());
    // The in-game filter writes four records: LOCAL and the three INGAME scopes. Each record holds
    // the value type, the value, the scope and the name, in that order.
    ASSERT_TRUE(source.SaveContent(writer, FILTER_INGAME));
    const std::string text = file.Bytes();
    EXPECT_TRUE(text.starts_with("05\tm_VariablesSize\t4\n06\tm_ValueType\t7\n07\tm_IntOfFloat\t1\n05\tm_Scope\t1\n"
                                 "1a\tm_Name\t5\t\"LOCAL\"\n"))
        << text;

    // The target has a newer INGAME variable and an old value with its own scope.
    GxOvinVariableTable target(TABLE_GLOBAL);
    // Loading merges into the existing table. A matching name takes the saved value but keeps its
    // own scope, a name missing from the file is left untouched, and new names are appended in
    // file order.
    target.Add(u"GLOBAL_INGAME", V::FromStr(u"old"), SCOPE_GLOBAL_NOSAVE);
    target.Add(u"NEW_INGAME", V::FromInt(77), SCOPE_GLOBAL_INGAME);
    GxContentTextReader reader(text.data(), text.size());
    ASSERT_TRUE(target.LoadContent(reader, FILTER_INGAME));
    EXPECT_EQ(target.Find(u"GLOBAL_INGAME")->m_Value.GetInt64(), 6);
    EXPECT_EQ(target.Find(u"GLOBAL_INGAME")->m_Scope, SCOPE_GLOBAL_NOSAVE);
    EXPECT_EQ(target.Find(u"NEW_INGAME")->m_Value.GetInt64(), 77);
    EXPECT_EQ(NamesOf(target), (std::vector<std::u16string>{u"GLOBAL_INGAME", u"NEW_INGAME", u"LOCAL",
                                                            u"STATIC_INGAME", u"EXTERN_INGAME"}));

    // Loading with another filter reads every record and keeps none.
    GxContentTextReader again(text.data(), text.size());
    GxOvinVariableTable empty;
    ASSERT_TRUE(empty.LoadContent(again, FILTER_PERMAN));
    // Records outside the filter are still read through, so the reader ends at the end of the
    // data.
    EXPECT_TRUE(again.IsEnd());
    EXPECT_TRUE(empty.GetVariables().empty());
}

TEST_F(GxOvinVariableTableTest, DamagedTablesStopAtTheFirstError)
{
    // A count of 0x7fffffff with only a few bytes behind it is refused and logged before anything
    // is built.
    const std::string huge("\x05\x7f\xff\xff\xff\x06\0\0\0\xfe", 10);
    GxContentBinaryReader hugeReader(huge.data(), huge.size());
    GxOvinVariableTable table;
    EXPECT_FALSE(table.LoadContent(hugeReader, FILTER_ALL));
    EXPECT_TRUE(m_Log.Contains(u"GxContentReader/Count Exceeds Data"));

    // A count with every bit set reads as negative and is refused.
    const std::string negative("\x05\xff\xff\xff\xff", 5);
    GxContentBinaryReader negativeReader(negative.data(), negative.size());
    EXPECT_FALSE(table.LoadContent(negativeReader, FILTER_ALL));

    std::vector<GxOvinVariableDefinition> definitions;
    GxMemoryFile file;
    GxContentBinaryWriter writer(file.Get());
    TableOfEveryScope(TABLE_LOCAL, definitions).SaveContent(writer, FILTER_ALL);
    const std::string full = file.Bytes();
    // Truncating the data at every seventh byte must make loading fail.
    for (size_t size = 0; size < full.size(); size += 7) {
        GxContentBinaryReader reader(full.data(), size);
        GxOvinVariableTable partial;
        EXPECT_FALSE(partial.LoadContent(reader, FILTER_ALL)) << size;
    }
}

TEST_F(GxOvinVariableTableTest, LookupOrderIsLocalsStaticsGlobalsExterns)
{
    GxOvinVariableTable locals(TABLE_LOCAL), statics(TABLE_STATIC), globals(TABLE_GLOBAL), externs(TABLE_EXTERN);
    locals.Add(u"a", V::FromInt(1), SCOPE_LOCAL);
    statics.Add(u"a", V::FromInt(2), SCOPE_STATIC_INGAME);
    statics.Add(u"b", V::FromInt(2), SCOPE_STATIC_INGAME);
    globals.Add(u"b", V::FromInt(3), SCOPE_GLOBAL_INGAME);
    globals.Add(u"c", V::FromInt(3), SCOPE_GLOBAL_INGAME);
    externs.Add(u"c", V::FromInt(4), SCOPE_EXTERN_INGAME);
    externs.Add(u"d", V::FromInt(4), SCOPE_EXTERN_INGAME);
    const auto valueOf = [&](std::u16string_view name, GxOvinVariableTable* staticTable) {
        // Tables are searched in the order locals, statics, globals, externs, and the first match
        // wins. A null statics table is skipped, so "b" is then found among the globals.
        GxOvinVariableSet* found = GxOvinFindVariable(name, &locals, staticTable, &globals, &externs);
        return found ? found->m_Value.GetInt64() : -1;
    };
    EXPECT_EQ(valueOf(u"a", &statics), 1);
    EXPECT_EQ(valueOf(u"b", &statics), 2);
    EXPECT_EQ(valueOf(u"c", &statics), 3);
    EXPECT_EQ(valueOf(u"d", &statics), 4);
    EXPECT_EQ(valueOf(u"b", nullptr), 3);
    EXPECT_EQ(valueOf(u"e", &statics), -1);
}

// A remembered lookup must answer exactly what a fresh search would after
// any change of the tables: names added in front, cleared tables, other
// tables (another frame, another script) in the same places.
TEST_F(GxOvinVariableTableTest, RememberedLookupsFollowEveryChangeOfTheTables)
{
    GxOvinVariableTable locals(TABLE_LOCAL), otherLocals(TABLE_LOCAL), statics(TABLE_STATIC), globals(TABLE_GLOBAL);
    statics.Add(u"x", V::FromInt(2), SCOPE_STATIC_INGAME);
    globals.Add(u"x", V::FromInt(3), SCOPE_GLOBAL_INGAME);
    otherLocals.Add(u"x", V::FromInt(9), SCOPE_LOCAL);
    GxOvinVariableLookup lookup;
    const auto valueOf = [&](GxOvinVariableTable* frameLocals, GxOvinVariableTable* staticTable) {
        // Uses the remembering lookup and checks it, on every call, against a fresh search of the
        // same tables.
        GxOvinVariableSet* found = GxOvinFindVariable(u"x", {frameLocals, staticTable, &globals, nullptr}, lookup);
        EXPECT_EQ(found, GxOvinFindVariable(u"x", frameLocals, staticTable, &globals, nullptr));
        return found ? found->m_Value.GetInt64() : -1;
    };
    EXPECT_EQ(valueOf(&locals, &statics), 2);
    EXPECT_EQ(valueOf(&locals, &statics), 2);
    // A local added in front must override the remembered answer that came from the statics.
    locals.Add(u"x", V::FromInt(1), SCOPE_LOCAL);
    EXPECT_EQ(valueOf(&locals, &statics), 1);
    // Passing another locals table in the same place must not return the first table's variable.
    EXPECT_EQ(valueOf(&otherLocals, &statics), 9);
    locals.Clear();
    EXPECT_EQ(valueOf(&locals, &statics), 2);
    EXPECT_EQ(valueOf(&locals, nullptr), 3);
    statics.Clear();
    EXPECT_EQ(valueOf(&locals, &statics), 3);
    GxOvinVariableTable copy = globals;
    // A copied table holds its own variables, so the remembered lookup must return the copy's
    // variable, not the original's.
    EXPECT_EQ(GxOvinFindVariable(u"x", {&locals, &statics, &copy, nullptr}, lookup), copy.Find(u"x"));
    globals.Clear();
    EXPECT_EQ(valueOf(&locals, &statics), -1);
    // Growing a table moves its variables; the lookup must not keep the old place.
    for (int i = 0; i < 100; ++i) {
        statics.Add(u"v" + std::u16string(1, static_cast<char16_t>(u'A' + i)), V::FromInt(i), SCOPE_STATIC_INGAME);
        if (i == 0) {
            statics.Add(u"x", V::FromInt(5), SCOPE_STATIC_INGAME);
            EXPECT_EQ(valueOf(&locals, &statics), 5);
        }
    }
    EXPECT_EQ(valueOf(&locals, &statics), 5);
}

// The inline answer of a remembered lookup, locals included: a frame
// restarted with the same single local keeps it, any other change of a
// table's layout (another local, a grown table) looks the name up again.
TEST_F(GxOvinVariableTableTest, RememberedAnswersHoldOnlyWhileAllFourLayoutsStay)
{
    GxOvinVariableTable locals(TABLE_LOCAL), otherLocals(TABLE_LOCAL), statics(TABLE_STATIC), globals(TABLE_GLOBAL);
    statics.Add(u"x", V::FromInt(5), SCOPE_STATIC_INGAME);
    otherLocals.Add(u"x", V::FromInt(9), SCOPE_LOCAL);
    GxOvinVariableLookup lookup;
    // GxOvinFindRemembered may answer without searching, but only while the layouts of all four
    // tables match what it remembered. The result is still compared with a fresh search.
    const auto valueOf = [&](GxOvinVariableTable* frameLocals) {
        GxOvinVariableSet* found = GxOvinFindRemembered(u"x", {frameLocals, &statics, &globals, nullptr}, lookup);
        EXPECT_EQ(found, GxOvinFindVariable(u"x", frameLocals, &statics, &globals, nullptr));
        return found ? found->m_Value.GetInt64() : -1;
    };
    EXPECT_EQ(valueOf(&locals), 5);
    // ResetTo restarts the locals with one variable. Restarting with the same name keeps the
    // answer pointing at the new value, first 7 and then 8.
    locals.ResetTo(u"x", V::FromInt(7), SCOPE_LOCAL);
    EXPECT_EQ(valueOf(&locals), 7);
    locals.ResetTo(u"x", V::FromInt(8), SCOPE_LOCAL);
    EXPECT_EQ(valueOf(&locals), 8);
    EXPECT_EQ(valueOf(&otherLocals), 9);
    // Restarting with a different single name changes the layout, so x falls through to the
    // statics again.
    locals.ResetTo(u"_", V::FromInt(0), SCOPE_LOCAL);
    EXPECT_EQ(valueOf(&locals), 5);
    for (int i = 0; i < 100; ++i) {
        statics.Add(u"v" + std::u16string(1, static_cast<char16_t>(u'A' + i)), V::FromInt(i), SCOPE_STATIC_INGAME);
    }
    // After the statics have grown, the new value 6 must be read from x's new place.
    statics.Find(u"x")->m_Value = V::FromInt(6);
    EXPECT_EQ(valueOf(&locals), 6);
    // A global x added later does not take over, because the statics still hold x. Clearing the
    // statics then exposes the global's 3.
    globals.Add(u"x", V::FromInt(3), SCOPE_GLOBAL_INGAME);
    EXPECT_EQ(valueOf(&locals), 6);
    statics.Clear();
    EXPECT_EQ(valueOf(&locals), 3);
}
