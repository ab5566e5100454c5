// The sequence registry: screens registered by name are created under the
// root task in registration order, the system one is recorded with the
// manager, and each is found and entered by name.
#include <gtest/gtest.h>

#include <vector>

#include "support/GxTestSupport.h"
#include "task/GxSequenceRegistry.h"
#include "task/GxTaskTestSupport.h"

namespace {

// The fixture has one manager with one root folder; registered screens become that root's children
// only when CreateSequences runs.
class GxSequenceRegistryTest : public GxGameFolderTest {
protected:
    // A screen whose sequence calls itself `taskName`.
    GxSequenceFactory Screen(std::string label, std::u16string taskName)
    {
        // label and taskName are captured by value because the factory runs later, in
        // CreateSequences; this is captured for m_Calls.
        return [this, label, taskName](GxTaskBase* parent) {
            auto* sequence = new GxRecordingFolder(parent, label, m_Calls, taskName);
            // Marking the task as a sequence lets ChangeSequenceByName accept it.
            sequence->MakeSequence();
            // End of chain keeps walks that start at this screen from reaching the sibling screens
            // after it.
            sequence->m_ProcessFlags |= GxTaskProcess::kEndOfChain;
            return sequence;
        };
    }

    // Only the root's direct children, in sibling order.
    std::vector<std::u16string> ChildNames() const
    {
        std::vector<std::u16string> names;
        for (GxTaskBase* child = m_Root->GetFirstChild(); child; child = child->GetNextSibling()) {
            names.push_back(child->GetTaskName());
        }
        return names;
    }

    GxCallLog m_Calls;  // outlives the tasks, which note their deletion
    GxTaskManage m_Manage;
    // Declared after m_Manage, so the manager exists when the root registers with it.
    GxTaskFolder* m_Root = new GxTaskFolder(&m_Manage);
    // Binds to the manager's own registry; this is valid only because m_Manage is declared above.
    GxSequenceRegistry& m_Registry = m_Manage.GetSequenceRegistry();
};

}  // namespace

TEST_F(GxSequenceRegistryTest, ScreensAreCreatedInRegistrationOrderFoundByNameAndEntered)
{
    ASSERT_TRUE(m_Registry.RegisterSystem(u"SeqSystem", Screen("sys", u"SeqSystem")));
    ASSERT_TRUE(m_Registry.Register(u"SeqTitle", Screen("title", u"SeqTitle")));
    ASSERT_TRUE(m_Registry.Register(u"SeqBoot", Screen("boot", u"SeqBoot")));
    EXPECT_TRUE(ChildNames().empty());  // registering creates nothing
    // No task named SeqBoot exists before CreateSequences, so the change is refused.
    EXPECT_FALSE(m_Manage.ChangeSequenceByName(u"SeqBoot"));

    m_Registry.CreateSequences(m_Manage);
    EXPECT_EQ(ChildNames(), (std::vector<std::u16string>{u"SeqSystem", u"SeqTitle", u"SeqBoot"}));
    // The screen made from RegisterSystem also becomes the manager's system sequence.
    EXPECT_EQ(m_Manage.GetSystemSequence(), m_Manage.FindTask(u"SeqSystem"));

    // The 2 is passed through as param0, which GetCurrentParam0 reads back below.
    ASSERT_TRUE(m_Manage.ChangeSequenceByName(u"SeqBoot", 2));
    m_Manage.ApplySequenceChange();
    EXPECT_EQ(m_Manage.GetCurrentSequence(), m_Manage.FindTask(u"SeqBoot"));
    EXPECT_EQ(m_Manage.GetCurrentParam0(), 2);
    EXPECT_EQ(m_Calls, GxCallLog{"boot:start"});
    ASSERT_TRUE(m_Manage.ChangeSequenceByName(u"SeqTitle"));
    m_Manage.ApplySequenceChange();
    // Leaving boot ends it before title starts.
    EXPECT_EQ(m_Calls, (GxCallLog{"boot:start", "boot:end", "title:start"}));
}

TEST_F(GxSequenceRegistryTest, RefusedRegistrationsAndMisnamedScreensAreLogged)
{
    EXPECT_TRUE(m_Registry.RegisterSystem(u"SeqSystem", Screen("sys", u"SeqSystem")));
    // Only one system sequence is allowed; the second is refused and logged under its own name.
    EXPECT_FALSE(m_Registry.RegisterSystem(u"SeqSystem2", Screen("sys2", u"SeqSystem2")));
    EXPECT_TRUE(m_Log.Contains(u"システムシーケンス二重登録エラー (SeqSystem2)"));
    // A name already used by the system sequence counts as a duplicate.
    EXPECT_FALSE(m_Registry.Register(u"SeqSystem", Screen("again", u"SeqSystem")));
    EXPECT_TRUE(m_Log.Contains(u"シーケンス名重複を検出 (SeqSystem)"));
    EXPECT_FALSE(m_Registry.Register(u"", Screen("nameless", u"")));
    EXPECT_TRUE(m_Log.Contains(u"名前のないシーケンスは登録できません"));
    // Accepted even though the factory's task names itself SeqTitel; the name is checked only when
    // the task is created.
    EXPECT_TRUE(m_Registry.Register(u"SeqTitle", Screen("title", u"SeqTitel")));
    EXPECT_TRUE(m_Registry.Register(u"SeqBoot", Screen("boot", u"SeqBoot")));

    m_Registry.CreateSequences(m_Manage);
    // Refused registrations make nothing; a misnamed screen is made but named in the log.
    EXPECT_EQ(ChildNames(), (std::vector<std::u16string>{u"SeqSystem", u"SeqTitel", u"SeqBoot"}));
    // The mismatch is reported under the registered name, not the one the task used.
    EXPECT_TRUE(m_Log.Contains(u"登録名のシーケンスが作られませんでした (SeqTitle)"));
    EXPECT_EQ(m_Manage.GetSystemSequence(), m_Manage.FindTask(u"SeqSystem"));
}
