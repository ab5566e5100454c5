// The system sequence's frame work and its place in the tree: the music
// lowered under voices, the close request and the clicks a dialog keeps from
// the screen below. Dialogs, answers and keys live in the GxSeqSystem*.cpp
// files beside this one.
#include "seq/GxSeqSystem.h"

#include "game/GxGame.h"
#include "sound/GxGameSound.h"
#include "sound/GxSound.h"
#include "task/GxTaskManage.h"

GxSeqSystem::GxSeqSystem(GxTaskBase* parent, GxGame& game)
    : GxSeqBase(parent, kName, game.Databases()), m_Game(game)
{
    BuildShutdownDialog();
    BuildUserDialog();
    BuildTipHelp();
}

// Catch-up steps carry no time, and the fall of 4 is counted in frames.
int GxSeqSystem::Update(int step, int64_t elapsedUs)
{
    GxSeqBase::Update(step, elapsedUs);
    if (step == 0) {
        GxSoundUpdateVoiceDucking(GxGameSoundBGVVolume(), GxGameSoundMusicVolume);
    }
    return 0;
}

int GxSeqSystem::CollectRender(int, int64_t)
{
    return 0;
}

// A game without the quit dialog's module could never close its window if
// the refusal did not depend on the dialog having opened.
int GxSeqSystem::OnCloseQuery()
{
    if (IsShutdownDialogOpen()) {
        return 0;
    }
    OpenShutdownDialog();
    return IsShutdownDialogOpen() ? 1 : 0;
}

int GxSeqSystem::OnLButtonDown(const GxMousePos&, uint32_t, bool)
{
    return IsAnyDialogOpen() ? 1 : 0;
}

int GxSeqSystem::OnRButtonDown(const GxMousePos&, uint32_t, bool)
{
    return IsAnyDialogOpen() ? 1 : 0;
}

int GxSeqSystem::OnMButtonDown(const GxMousePos&, uint32_t, bool)
{
    return IsAnyDialogOpen() ? 1 : 0;
}

int GxSeqSystem::OnMouseWheel(const GxMousePos&, int, uint32_t)
{
    return IsAnyDialogOpen() ? 1 : 0;
}

bool GxSeqSystem::IsAnyDialogOpen() const
{
    return IsShutdownDialogOpen() || IsUserDialogOpen();
}

GxSeqSystem* GxFindSeqSystem(const GxTaskManage& manage)
{
    return dynamic_cast<GxSeqSystem*>(manage.GetSystemSequence());
}
