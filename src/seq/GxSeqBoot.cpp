#include "seq/GxSeqBoot.h"

#include "data/GxSystemConfig.h"
#include "task/GxTaskManage.h"

int GxSeqBoot::Update(int, int64_t)
{
    if (m_UpdateCount++ == 0) {
        GxTaskManage* manage = GetManage();
        manage->ChangeSequenceByName(manage->GetSystemConfig().GetOpeningMovie().empty() ? u"SeqTitle"
                                                                                          : u"SeqOpening");
    }
    return 0;
}
