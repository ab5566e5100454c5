/*
 * Opens the game-controller subsystem and the first joysticks SDL recognises as controllers, up to
 * kMaxControllers, and releases both again in Close. Open always starts with Close, so a second
 * Open drops the earlier handles and subsystem reference before counting again.
 */
#include "platform/GxPlatformControllers.h"

#include <SDL.h>

int GxPlatformControllers::Open()
{
    Close();
    // Controllers must keep working while the window is hidden (headless).
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        return 0;
    }
    m_SubsystemStarted = true;
    // Joysticks without a controller mapping are skipped, and a failed open leaves no gap, so
    // m_Count handles always fill the slots from index 0.
    for (int i = 0; i < SDL_NumJoysticks() && m_Count < kMaxControllers; ++i) {
        if (!SDL_IsGameController(i)) {
            continue;
        }
        if (SDL_GameController* controller = SDL_GameControllerOpen(i)) {
            m_Controllers[m_Count++] = controller;
        }
    }
    return m_Count;
}

void GxPlatformControllers::Close()
{
    for (int i = 0; i < m_Count; ++i) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(m_Controllers[i]));
        m_Controllers[i] = nullptr;
    }
    m_Count = 0;
    // Only a subsystem this object started is quit, which keeps SDL's init count balanced.
    if (m_SubsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        m_SubsystemStarted = false;
    }
}
