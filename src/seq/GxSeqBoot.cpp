#include "seq/GxSeqBoot.h"

#include "data/GxSystemConfig.h"
#include "task/GxSequenceNames.h"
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
        const bool noOpening = manage->GetSystemConfig().GetOpeningMovie().empty();
        manage->ChangeSequenceByName(noOpening ? GxSequenceNames::kTitle : GxSequenceNames::kOpening);
    }
    return 0;
}
