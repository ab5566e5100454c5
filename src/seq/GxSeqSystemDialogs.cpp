// The system sequence's two dialogs and the tip help: built once from their
// module rows, opened and closed by resuming and suspending them, with the
// modal level following every open and close.
#include "base/GxLog.h"
#include "game/GxGame.h"
#include "seq/GxSeqSystem.h"
#include "seq/GxSystemSound.h"
#include "task/GxTaskManage.h"
#include "ui/GxTaskUITipHelpIs.h"

namespace {

// Each name serves as both the module row looked up and the created task's name, because
// BuildDialog passes it as both.
constexpr std::u16string_view kShutdownDialog = u"dlg_shutdown";
constexpr std::u16string_view kUserDialog = u"dlg_user";
constexpr std::u16string_view kTipHelp = u"tip_help";
constexpr std::u16string_view kShutdownKind = u"EXITGAME";
constexpr std::u16string_view kShutdownText = u"ゲームを終了しますか？";
constexpr std::u16string_view kUserPlaceholder = u"ユーザーダイアログ";
// The shutdown dialog, user dialog and tip help take distinct order values, and every button built
// for a dialog takes that dialog's value plus one.
constexpr float kShutdownZ = 19000.0f;
constexpr float kUserZ = 18000.0f;
constexpr float kTipHelpZ = 17000.0f;
// The user dialog outranks any modal level, so its buttons always react.
constexpr int kUserDialogPriority = 0xFFFFFF;
// These are in the dialog's content units: the space between the two buttons of a pair, and the
// space between a button's bottom edge and the dialog's bottom.
constexpr int kButtonGap = 32;
constexpr int kButtonBottomMargin = 40;

// `visit` for `root` and every widget below it.
template <typename Visit>
void ForEachWidget(GxTaskBase& root, Visit visit)
{
    // A task that is not a widget is not visited, but its children still are.
    if (auto* widget = dynamic_cast<GxTaskUIBase*>(&root)) {
        visit(*widget);
    }
    for (GxTaskBase* child = root.GetFirstChild(); child; child = child->GetNextSibling()) {
        ForEachWidget(*child, visit);
    }
}

void SetPosition(GxTaskUIBase& widget, int x, int y)
{
    // Keeps the current z, so only the flat position changes.
    widget.SetPos(static_cast<float>(x), static_cast<float>(y), widget.GetPos().z);
}

int ButtonTop(const GxTaskUIBase& dialog, const GxTaskUIBase& button)
{
    // For example, a dialog 300 high with a button 40 high gives a top of 300 - 40 - 40 = 220.
    return dialog.GetContentHeight() - button.GetContentHeight() - kButtonBottomMargin;
}

void PlacePair(const GxTaskUIBase& dialog, GxTaskUIBase* left, GxTaskUIBase* right)
{
    // If either button is missing, neither is moved.
    if (!left || !right) {
        return;
    }
    const int width = left->GetContentWidth();
    // Both buttons are taken to be as wide as the left one. For example, a dialog 400 wide with
    // buttons 120 wide gives x = (400 - 240 - 32) / 2 = 64, and the right button then sits at 64 +
    // 120 + 32 = 216.
    const int x = (dialog.GetContentWidth() - 2 * width - kButtonGap) / 2;
    SetPosition(*left, x, ButtonTop(dialog, *left));
    SetPosition(*right, x + width + kButtonGap, ButtonTop(dialog, *right));
}

void PlaceSingle(const GxTaskUIBase& dialog, GxTaskUIBase* button)
{
    if (button) {
        SetPosition(*button, (dialog.GetContentWidth() - button->GetContentWidth()) / 2, ButtonTop(dialog, *button));
    }
}

// Buttons are found by their local names inside their dialog.
GxTaskUIBase* Button(GxTaskUIBase& dialog, std::u16string_view name, int index = 0)
{
    // The index tells apart two buttons under one name, such as the two "btn_dlguser_ok" instances
    // of the user dialog.
    return dynamic_cast<GxTaskUIBase*>(dialog.FindTaskLocal(name, index));
}

void ShowIf(GxTaskUIBase* widget, bool show)
{
    if (widget) {
        show ? widget->Show() : widget->Hide();
    }
}

} // namespace

void GxSeqSystem::BuildShutdownDialog()
{
    // A missing module leaves the member null, and every later open and close then returns at
    // once.
    m_ShutdownDialog = BuildDialog(kShutdownDialog, kShutdownZ);
    if (m_ShutdownDialog) {
        m_ShutdownDialog->SetText(kShutdownText);
        // Both buttons come from different modules under different local names, so each is created
        // at index 0.
        BuildButton(m_ShutdownDialog, u"btn_yes", u"btn_dlgshutdown_yes", 0, kShutdownZ + 1);
        BuildButton(m_ShutdownDialog, u"btn_no", u"btn_dlgshutdown_no", 0, kShutdownZ + 1);
    }
}

void GxSeqSystem::BuildUserDialog()
{
    m_UserDialog = BuildDialog(kUserDialog, kUserZ);
    if (m_UserDialog) {
        m_UserDialog->SetText(kUserPlaceholder);
        // Which of them show depends on the button set each opening asks for.
        const struct {
            std::u16string_view module, name;
            int index;
        } buttons[] = {{u"btn_yes", u"btn_dlguser_yes", 0},
                       {u"btn_no", u"btn_dlguser_no", 0},
                       {u"btn_ok", u"btn_dlguser_ok", 0},
                       {u"btn_cancel", u"btn_dlguser_cancel", 0},
                       {u"btn_ok", u"btn_dlguser_ok", 1}};
        for (const auto& button : buttons) {
            // All five are built hidden, and ShowUserButtons reveals a set at each opening. The
            // single OK reuses the btn_ok module and local name at index 1, so lookups at index 0
            // find the pair's OK.
            ShowIf(BuildButton(m_UserDialog, button.module, button.name, button.index, kUserZ + 1), false);
        }
    }
}

void GxSeqSystem::BuildTipHelp()
{
    const DBUIModuleRow* module = GxFindUIModule(Tables(), kTipHelp);
    // The tip help is built without BuildDialog, so it is not modal and a missing module logs
    // nothing.
    m_TipHelp = module ? dynamic_cast<GxTaskUITipHelpIs*>(CreateUIFromModule(this, *module, kTipHelp, -1)) : nullptr;
    if (m_TipHelp) {
        m_TipHelp->SetOrderZ(kTipHelpZ);
        // It stays suspended until ShowTipHelp resumes it.
        m_TipHelp->Suspend();
    }
}

GxTaskUIBase* GxSeqSystem::BuildDialog(std::u16string_view moduleName, float orderZ)
{
    const DBUIModuleRow* module = GxFindUIModule(Tables(), moduleName);
    GxTaskUIBase* dialog = module ? CreateUIFromModule(this, *module, moduleName, -1) : nullptr;
    if (!dialog) {
        ErrorLog(u"GxSeqSystem/ダイアログのモジュールがありません[%s]\n", moduleName);
        return nullptr;
    }
    dialog->SetOrderZ(orderZ);
    // Only a modal widget's priority counts against the modal level.
    dialog->SetModal(true);
    // A suspended dialog is not running, so IsShutdownDialogOpen and IsUserDialogOpen report false
    // until OpenDialog resumes it.
    dialog->Suspend();
    return dialog;
}

GxTaskUIBase* GxSeqSystem::BuildButton(GxTaskUIBase* dialog, std::u16string_view moduleName, std::u16string_view name,
                                       int index, float orderZ)
{
    const DBUIModuleRow* module = GxFindUIModule(Tables(), moduleName);
    GxTaskUIBase* button = module ? CreateUIFromModule(dialog, *module, name, index) : nullptr;
    if (!button) {
        ErrorLog(u"GxSeqSystem/ダイアログのモジュールがありません[%s]\n", moduleName);
        return nullptr;
    }
    button->SetOrderZ(orderZ);
    return button;
}

void GxSeqSystem::OpenShutdownDialog()
{
    ClearHideMode();
    // The kind is recorded even when no dialog was built.
    m_ShutdownDialogKind = kShutdownKind;
    if (!m_ShutdownDialog) {
        return;
    }
    // The modal level returned by the raise becomes the dialog's priority, so the dialog sits at
    // the new level. CloseDialog lowers the level again.
    OpenDialog(*m_ShutdownDialog, GetManage()->RaiseModalLevel());
    PlacePair(*m_ShutdownDialog, Button(*m_ShutdownDialog, u"btn_dlgshutdown_yes"),
              Button(*m_ShutdownDialog, u"btn_dlgshutdown_no"));
}

void GxSeqSystem::CloseShutdownDialog(bool playSound)
{
    CloseDialog(m_ShutdownDialog, playSound);
}

bool GxSeqSystem::IsShutdownDialogOpen() const
{
    return m_ShutdownDialog && m_ShutdownDialog->IsRunning();
}

void GxSeqSystem::OpenUserDialog(std::u16string_view kind, std::u16string_view text, int buttonSet)
{
    // The kind and button set are stored before the null check, so they are kept even without a
    // dialog.
    m_UserDialogKind = kind;
    m_UserDialogButtonSet = buttonSet;
    if (!m_UserDialog) {
        return;
    }
    // The level is raised even though the priority is fixed, because CloseDialog always lowers it
    // and the two must stay balanced.
    GetManage()->RaiseModalLevel();
    OpenDialog(*m_UserDialog, kUserDialogPriority);
    m_UserDialog->SetText(text);
    // Buttons are shown before all three placements run, and hidden buttons are placed too.
    ShowUserButtons(buttonSet);
    GxTaskUIBase& dialog = *m_UserDialog;
    PlacePair(dialog, Button(dialog, u"btn_dlguser_yes"), Button(dialog, u"btn_dlguser_no"));
    PlacePair(dialog, Button(dialog, u"btn_dlguser_ok"), Button(dialog, u"btn_dlguser_cancel"));
    PlaceSingle(dialog, Button(dialog, u"btn_dlguser_ok", 1));
}

bool GxSeqSystem::ShowNotice(std::u16string_view text)
{
    if (!m_UserDialog) {
        return false;
    }
    // This returns false only when no user dialog exists, so the caller can tell that nothing was
    // shown.
    OpenUserDialog(kNoticeKind, text, kSingleOk);
    return true;
}

void GxSeqSystem::CloseUserDialog(bool playSound)
{
    CloseDialog(m_UserDialog, playSound);
}

bool GxSeqSystem::IsUserDialogOpen() const
{
    return m_UserDialog && m_UserDialog->IsRunning();
}

// The pictures load here, not at a sequence start: this sequence never
// becomes current, and an image set may arrive after start-up.
void GxSeqSystem::OpenDialog(GxTaskUIBase& dialog, int modalPriority)
{
    // Every widget under the dialog, at any depth, loads its images and has its input state reset
    // at each opening.
    ForEachWidget(dialog, [](GxTaskUIBase& widget) {
        widget.LoadImages();
        widget.ResetInputState();
    });
    dialog.CenterInParentX(0);
    dialog.CenterInParentY(0);
    dialog.SetModalPriority(modalPriority);
    // Resuming makes the dialog running, which is what the open checks test.
    dialog.Resume();
    dialog.Show();
    GxPlaySystemSound(GetManage()->GetSystemConfig(), m_Game.State().config, kGxSoundDialogOpen);
}

void GxSeqSystem::CloseForScreenChange()
{
    // The tip help never raised the modal level, so only suspending it is needed here.
    if (m_TipHelp) {
        m_TipHelp->Suspend();
    }
    // Both closes are silent. A dialog that is not open is skipped, so the modal level is left
    // alone for it.
    CloseDialog(m_ShutdownDialog, false);
    CloseDialog(m_UserDialog, false);
}

void GxSeqSystem::CloseDialog(GxTaskUIBase* dialog, bool playSound)
{
    // Only a running dialog is closed, so the modal level falls exactly once for each opening.
    if (!dialog || !dialog->IsRunning()) {
        return;
    }
    dialog->Suspend();
    if (playSound) {
        GxPlaySystemSound(GetManage()->GetSystemConfig(), m_Game.State().config, kGxSoundDialogClose);
    }
    GetManage()->LowerModalLevel();
}

void GxSeqSystem::ShowUserButtons(int buttonSet)
{
    // Any other value shows the single OK. For example, kOkCancel shows OK (index 0) and Cancel
    // and hides the other three.
    const bool okCancel = buttonSet == kOkCancel;
    const bool yesNo = buttonSet == kYesNo;
    GxTaskUIBase& dialog = *m_UserDialog;
    ShowIf(Button(dialog, u"btn_dlguser_ok"), okCancel);
    ShowIf(Button(dialog, u"btn_dlguser_cancel"), okCancel);
    ShowIf(Button(dialog, u"btn_dlguser_yes"), yesNo);
    ShowIf(Button(dialog, u"btn_dlguser_no"), yesNo);
    ShowIf(Button(dialog, u"btn_dlguser_ok", 1), !okCancel && !yesNo);
}

void GxSeqSystem::ShowTipHelp(std::u16string_view text, const GxMousePos& mousePos)
{
    if (!m_TipHelp) {
        return;
    }
    // Nothing checks whether the tip is already shown, so a repeat call simply refreshes its
    // images, text and position.
    m_TipHelp->LoadImages();
    m_TipHelp->Resume();
    m_TipHelp->Show();
    m_TipHelp->SetText(text);
    m_TipHelp->MoveNearMouse(mousePos);
}
