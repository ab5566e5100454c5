// The answers to the system dialogs. Every screen offers its button presses
// here first; the quit dialog's answers, the script's user dialog and the
// engine's own notices are settled here, a question a screen asked for
// itself is left to it.
#include "data/GxUserState.h"
#include "game/GxGame.h"
#include "platform/GxInputCodes.h"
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
    if (IsNoticeOpen() && button == u"btn_dlguser_ok") {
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
    m_Game.Data().m_LastDialogResult = answer;
    CloseUserDialog(true);
    return true;
}

bool GxSeqSystem::IsNoticeOpen() const
{
    return IsUserDialogOpen() && m_UserDialogKind != kScriptDialogKind && m_UserDialogButtonSet != kOkCancel &&
           m_UserDialogButtonSet != kYesNo;
}

bool GxSeqSystem::AnswerNoticeKey(uint32_t virtualKey)
{
    if ((virtualKey != GxVK::kReturn && virtualKey != GxVK::kEscape) || !IsNoticeOpen() || IsShutdownDialogOpen()) {
        return false;
    }
    CloseUserDialog(true);
    return true;
}

bool GxSeqSystem::AnswerQuestionKey(uint32_t virtualKey)
{
    if ((virtualKey != GxVK::kReturn && virtualKey != GxVK::kEscape) || !IsUserDialogOpen() ||
        m_UserDialogKind != kEarlierSaveKind || IsShutdownDialogOpen()) {
        return false;
    }
    const std::u16string_view name = virtualKey == GxVK::kReturn ? u"btn_dlguser_yes" : u"btn_dlguser_no";
    if (auto* button = dynamic_cast<GxTaskUIBase*>(m_UserDialog->FindTaskLocal(name, 0))) {
        button->SendEvent(1);
    }
    return true;
}
