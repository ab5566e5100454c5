// The sequence registry; see the header.
#include "task/GxSequenceRegistry.h"

#include <algorithm>

#include "base/GxLog.h"
#include "task/GxTaskBase.h"
#include "task/GxTaskManage.h"

bool GxSequenceRegistry::Register(std::u16string_view name, GxSequenceFactory factory)
{
    return Add(name, std::move(factory), false);
}

bool GxSequenceRegistry::RegisterSystem(std::u16string_view name, GxSequenceFactory factory)
{
    // Only one entry may carry the system flag; a second one is refused before its name is even
    // checked.
    if (std::any_of(m_Entries.begin(), m_Entries.end(), [](const Entry& entry) { return entry.system; })) {
        ErrorLog(u"GxSequenceRegistry::RegisterSystem/システムシーケンス二重登録エラー (%s)\n", name);
        return false;
    }
    return Add(name, std::move(factory), true);
}

bool GxSequenceRegistry::Add(std::u16string_view name, GxSequenceFactory factory, bool system)
{
    if (name.empty()) {
        ErrorLog(u"GxSequenceRegistry::Register/名前のないシーケンスは登録できません\n");
        return false;
    }
    // Names compare exactly, so spellings that differ in case count as different sequences.
    if (std::any_of(m_Entries.begin(), m_Entries.end(), [name](const Entry& entry) { return entry.name == name; })) {
        ErrorLog(u"GxSequenceRegistry::Register/シーケンス名重複を検出 (%s)\n", name);
        return false;
    }
    // Appending keeps registration order, which CreateSequences follows.
    m_Entries.push_back({std::u16string(name), std::move(factory), system});
    return true;
}

void GxSequenceRegistry::CreateSequences(GxTaskManage& manage) const
{
    for (const Entry& entry : m_Entries) {
        // Every sequence is created under the root task.
        GxTaskBase* sequence = entry.factory(manage.GetRootTask());
        // A task the manager does not find under the registered name is logged and never recorded
        // as the system sequence; later entries are still created.
        if (!sequence || manage.FindTask(entry.name) != sequence) {
            ErrorLog(u"GxSequenceRegistry::CreateSequences/登録名のシーケンスが作られませんでした (%s)\n", entry.name);
            continue;
        }
        if (entry.system) {
            manage.SetSystemSequence(sequence);
        }
    }
}
