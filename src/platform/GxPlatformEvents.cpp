/*
 * Passes the capture request straight to SDL.
 */
#include "platform/GxPlatformEvents.h"

#include <SDL.h>

void GxPlatformCaptureMouse(bool capture)
{
    SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
}
