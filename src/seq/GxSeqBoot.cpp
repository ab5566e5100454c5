#include "seq/GxSeqBoot.h"

#include "data/GxSystemConfig.h"
#include "task/GxTaskManage.h"

int GxSeqBoot::Update(int, int64_t)
{
    GxTaskManage* manage = GetManage();
    // A notice the game opened at start (the save folder it made) is read
    // and closed before the game goes on; the next screen would close it.
    DispatchUIEvents();
    if (manage->GetModalLevel() > 0) {
        return 0;
    }
    if (m_UpdateCount++ == 0) {
        manage->ChangeSequenceByName(manage->GetSystemConfig().GetOpeningMovie().empty() ? u"SeqTitle"
                                                                                          : u"SeqOpening");
    }
    return 0;
}
