// Where movie players take the engine's time from, and how strictly they
// follow it. A game run uses the real clock and lets a movie's sound lead its
// pictures; a fixed-step run and tests hand in the engine's own clock and ask
// every update to wait for the pictures due, so the same engine time always
// shows the same picture.
#pragma once

#include <cstdint>
#include <functional>

struct GxMovieClock {
    // Microseconds of the engine's clock; safe to read from any thread.
    std::function<int64_t()> nowUs;
    // When false, pictures follow the engine clock even where there is sound.
    bool soundLeads = true;
    // When true, an update waits until the decoder has delivered every
    // picture due by the clock (or the movie's end), instead of showing
    // whatever has arrived.
    bool waitForPictures = false;
};

// The platform's monotonic clock, sound leading, no waiting.
GxMovieClock GxMovieRealTimeClock();
