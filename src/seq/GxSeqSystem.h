// The screen that runs beside every other one and hears every notification
// first: it owns the quit dialog, the general yes/no dialog that screens and
// the script open, and the tip-help window; it answers the window's close
// button and Escape, lowers the music while a character speaks and carries
// the developer's hot keys. It is never current, so it never fades and never
// clears the screen.
#pragma once

#include <string>
#include <string_view>

#include "seq/GxSeqBase.h"
#include "task/GxSequenceNames.h"
#include "ui/GxTipHelpHost.h"

class GxGame;
class GxOvinBuiltinTable;
class GxTaskManage;
class GxTaskUIBase;
class GxTaskUITipHelpIs;

class GxSeqSystem : public GxSeqBase, public GxTipHelpHost {
public:
    static constexpr std::u16string_view kName = GxSequenceNames::kSystem;
    // The kind of the user dialog the script opens; the script reads its answer.
    static constexpr std::u16string_view kScriptDialogKind = u"USERDIALOG";
    // The kind of the notice the engine shows when a player's file could not
    // be read or written.
    static constexpr std::u16string_view kFileErrorKind = u"FILEERROR";
    // The kind of the engine's own notices to the player (the save folder
    // made on the first run): one OK that closes them.
    static constexpr std::u16string_view kNoticeKind = u"NOTICE";
    // The kind of the engine's question whether to load the earlier
    // generation of a save that was refused: yes or no, and Return and
    // Escape press them.
    static constexpr std::u16string_view kEarlierSaveKind = u"LOADEARLIER";
    // Button sets of the user dialog; any other number shows a single OK.
    static constexpr int kOkCancel = 2;
    static constexpr int kYesNo = 3;
    static constexpr int kSingleOk = 1;

    GxSeqSystem(GxTaskBase* parent, GxGame& game);

    // Lowers the music while a voice plays; step 0 only, once a frame.
    int Update(int step, int64_t elapsedUs) override;
    // Nothing of its own to draw: the dialogs draw as widgets, and the screen
    // is cleared by the current sequence.
    int CollectRender(int step, int64_t elapsedUs) override;
    // The first close opens the quit dialog and refuses; with the dialog open
    // the window closes.
    int OnCloseQuery() override;
    int OnKeyDown(uint32_t virtualKey, uint32_t messageFlags) override;
    // While a dialog is open the clicks that miss it end here.
    int OnLButtonDown(const GxMousePos& pos, uint32_t keyFlags, bool isDouble) override;
    int OnRButtonDown(const GxMousePos& pos, uint32_t keyFlags, bool isDouble) override;
    int OnMButtonDown(const GxMousePos& pos, uint32_t keyFlags, bool isDouble) override;
    int OnMouseWheel(const GxMousePos& pos, int delta, uint32_t keyFlags) override;

    void OpenShutdownDialog();
    void CloseShutdownDialog(bool playSound);
    bool IsShutdownDialogOpen() const;
    void OpenUserDialog(std::u16string_view kind, std::u16string_view text, int buttonSet);
    void CloseUserDialog(bool playSound);
    bool IsUserDialogOpen() const;
    // A single-OK user dialog the script did not open: a notice of the
    // engine's own, which no screen answers, so its OK, Return and Escape
    // close it here.
    bool IsNoticeOpen() const;
    // Tells the player `text` in the user dialog with a single OK; false when
    // the game has no user dialog to show it in.
    bool ShowNotice(std::u16string_view text);
    const std::u16string& GetUserDialogKind() const { return m_UserDialogKind; }
    const std::u16string& GetShutdownDialogKind() const { return m_ShutdownDialogKind; }
    void ShowTipHelp(std::u16string_view text, const GxMousePos& mousePos) override;
    // A screen ending takes the tip and any open dialog with it, silently.
    void CloseForScreenChange();

    // A press of a dialog button, offered by whichever screen received it;
    // true when it was one of the dialogs' and has been answered.
    bool AnswerDialog(const GxTaskBase& sender);

private:
    void BuildShutdownDialog();
    void BuildUserDialog();
    void BuildTipHelp();
    // The dialog widget of a module, suspended until opened; null when the
    // game has no such module.
    GxTaskUIBase* BuildDialog(std::u16string_view module, float orderZ);
    GxTaskUIBase* BuildButton(GxTaskUIBase* dialog, std::u16string_view module, std::u16string_view name, int index,
                              float orderZ);
    // Loads the pictures, forgets hover and press, centres the dialog and
    // places its buttons; then raises the modal level and shows it.
    void OpenDialog(GxTaskUIBase& dialog, int modalPriority);
    void CloseDialog(GxTaskUIBase* dialog, bool playSound);
    void PlaceButtons(GxTaskUIBase& dialog);
    void ShowUserButtons(int buttonSet);
    bool AnswerShutdownDialog(const std::u16string& button);
    bool AnswerUserDialog(const std::u16string& button);
    // Return and Escape on an open notice; true when they closed it.
    bool AnswerNoticeKey(uint32_t virtualKey);
    // Return and Escape on the engine's own question press its yes and its
    // no, for the screen that asked to answer; true when they did.
    bool AnswerQuestionKey(uint32_t virtualKey);
    bool IsHideMode() const;
    void ClearHideMode();
    bool IsAnyDialogOpen() const;
    void ToggleShutdownDialog();
    // The developer keys; none of them is consumed.
    void OnDeveloperKey(uint32_t virtualKey);
    void DumpVariables(bool externVariables) const;

    GxGame& m_Game;
    GxTaskUIBase* m_ShutdownDialog = nullptr;
    GxTaskUIBase* m_UserDialog = nullptr;
    GxTaskUITipHelpIs* m_TipHelp = nullptr;
    std::u16string m_UserDialogKind;
    int m_UserDialogButtonSet = kSingleOk;
    std::u16string m_ShutdownDialogKind;
};

// The running system sequence; null when the tree has none (tests of single
// screens, tools).
GxSeqSystem* GxFindSeqSystem(const GxTaskManage& manage);

// "dlg": the user dialog with the script's text and button set; the answer
// arrives in the game data when the player closes it.
void GxRegisterSystemDialogBuiltin(GxOvinBuiltinTable& table, GxGame& game);
