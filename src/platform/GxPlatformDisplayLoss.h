// What happens when the desktop takes the window away: the window destroyed
// from outside (a tool, a crashing window manager) or the connection to the
// X server lost. Without this the X library ends the process on the spot and
// the player's files of the session are lost; with it a destroyed window
// ends the game through its normal shutdown, and a lost connection, after
// which nothing can be drawn or asked of the server, writes the player's
// files before the process ends.
#pragma once

#include <functional>

struct SDL_Window;

// Takes over the X library's error handlers; does nothing unless the window
// is on an X display. Called once the window exists.
void GxPlatformWatchDisplayLoss(SDL_Window* window);
// Run when the X connection is lost, just before the process ends.
void GxPlatformSetDisplayLostWriter(std::function<void()> writeFiles);
// True once the window has been destroyed behind the game's back.
bool GxPlatformIsWindowLost();
// Destroys the window and takes the X errors its destruction brings (about
// a window already gone) while the handlers are still this file's, before
// the window system's shutdown puts back the one that ends the process.
void GxPlatformDestroyWindow(SDL_Window* window);
