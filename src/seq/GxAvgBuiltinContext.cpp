/*
 * Returns the task named kSequence as a GxSeqAvgMain, or null when absent or of another type.
 */
#include "seq/GxAvgBuiltinContext.h"

#include "seq/GxAvgMainNames.h"
#include "seq/GxSeqAvgMain.h"
#include "task/GxTaskManage.h"

GxSeqAvgMain* GxAvgFindMainScreen(const GxTaskManage& manage)
{
    return dynamic_cast<GxSeqAvgMain*>(manage.FindTask(GxAvgMainNames::kSequence));
}
