// The message builtins: "msg", "msgn", "msg.show", "msg.hide", "msg.clear"
// and the "text" block. They show their messages on the calling worker's
// screen and record them like text lines: read flags and the backlog.
#pragma once

#include "script/GxOvinSystemContext.h"

class GxOvinBuiltinTable;

// "text" reads the missing-voice switch through `context`, which must
// outlive the table.
void GxOvinRegisterMessageBuiltins(GxOvinBuiltinTable& table, const GxOvinSystemContext& context);
