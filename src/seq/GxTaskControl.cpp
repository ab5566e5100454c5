// Widgets from the layout table; see the header.
#include "seq/GxTaskControl.h"

#include "base/GxLog.h"
#include "data/GxDatabases.h"
#include "seq/GxSeqBase.h"
#include "task/GxTaskManage.h"

void GxTaskControl::CreateUIFromDBUILayout(std::u16string_view folderName, GxSeqBase& sequence)
{
    GxTaskBase* folder = sequence.GetManage()->FindTask(folderName);
    if (!folder) {
        ErrorLog(u"GxTaskControl::CreateUIFromDBUILayout タスクフォルダが見つかりません[%s]\n", folderName);
        return;
    }
    const DBUILayout& layout = sequence.Tables().uiLayout;
    for (int32_t id = 0; id <= layout.GetMaxID(); ++id) {
        const DBUILayoutRow& row = *layout.GetRow(id);
        if (row.Create == 0 || row.ParentName != folderName) {
            continue;
        }
        // Authors need to know which row of their table did not work.
        if (!sequence.CreateUIFromLayout(folder, row, row.TaskName, row.TaskIndex)) {
            ErrorLog(u"GxTaskControl::CreateUIFromDBUILayout 作成できません[ID:%d TaskName:%s ModuleName:%s]\n", row.ID,
                     row.TaskName, row.ModuleName);
        }
    }
}
