// The game and its services; see the header.
#include "game/GxGame.h"

#include "script/GxOvinRuntime.h"

// Lends the main script worker this game's state, and on destruction clears it only if the worker
// still holds this game's, not another's.
GxGame::GxGame(int choiceCount, const GxGameServices& services) : m_State(choiceCount), m_Services(services)
{
    m_Services.script.GetMainWorker().SetUserState(&m_State);
}

GxGame::~GxGame()
{
    GxOvinWorkerEx& worker = m_Services.script.GetMainWorker();
    if (worker.GetUserState() == &m_State) {
        worker.SetUserState(nullptr);
    }
}
