// The game and its services; see the header.
#include "game/GxGame.h"

GxGame::GxGame(int choiceCount, const GxGameServices& services) : m_State(choiceCount), m_Services(services) {}
