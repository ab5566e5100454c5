#include "seq/GxSeqBoot.h"

#include "data/GxSystemConfig.h"
#include "task/GxSequenceNames.h"
#include "task/GxTaskManage.h"

int GxSeqBoot::Update(int, int64_t)
{
    if (m_UpdateCount++ == 0) {
        GxTaskManage* manage = GetManage();
        const bool noOpening = manage->GetSystemConfig().GetOpeningMovie().empty();
        manage->ChangeSequenceByName(noOpening ? GxSequenceNames::kTitle : GxSequenceNames::kOpening);
    }
    return 0;
}
