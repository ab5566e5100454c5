// The answers to the system dialogs. Every screen offers its button presses
// here first; the quit dialog's answers, the script's user dialog and the
// engine's notices are settled here, a user dialog a screen opened for itself
// is left to it.
#include "data/GxUserState.h"
#include "seq/GxSeqSystem.h"
#include "task/GxTaskHost.h"
#include "task/GxTaskManage.h"
#include "ui/GxTaskUIBase.h"

namespace {

constexpr int kAnswerYes = 1;
constexpr int kAnswerNo = 0;

} // namespace

bool GxSeqSystem::AnswerDialog(const GxTaskBase& sender)
{
    const GxTaskBase* parent = sender.GetParent();
    if (!parent) {
        return false;
    }
    if (parent == m_ShutdownDialog) {
        return AnswerShutdownDialog(sender.GetTaskLocalName());
    }
    if (parent == m_UserDialog) {
        return AnswerUserDialog(sender.GetTaskLocalName());
    }
    return false;
}

// "Yes" closes the window the way its close button would; the open dialog
// lets that close through.
bool GxSeqSystem::AnswerShutdownDialog(const std::u16string& button)
{
    if (button == u"btn_dlgshutdown_yes") {
        if (GxTaskHost* host = GetManage()->GetHost()) {
            host->PostCloseRequest();
        }
        return true;
    }
    if (button == u"btn_dlgshutdown_no") {
        CloseShutdownDialog(true);
        return true;
    }
    return false;
}

bool GxSeqSystem::AnswerUserDialog(const std::u16string& button)
{
    if (m_UserDialogKind == kNoticeKind && button == u"btn_dlguser_ok") {
        CloseUserDialog(true);
        return true;
    }
    if (m_UserDialogKind != kScriptDialogKind) {
        return false;
    }
    int answer = 0;
    if (button == u"btn_dlguser_yes" || button == u"btn_dlguser_ok") {
        answer = kAnswerYes;
    } else if (button == u"btn_dlguser_no" || button == u"btn_dlguser_cancel") {
        answer = kAnswerNo;
    } else {
        return false;
    }
    if (GxUserState* state = GxGetUserState()) {
        state->data.m_LastDialogResult = answer;
    }
    CloseUserDialog(true);
    return true;
}
