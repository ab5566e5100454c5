// A cross-fade in progress: whether it runs and its time left and total in
// milliseconds. Screens that fade from the previous one and layers that
// fade between two contents embed one, and it is saved with them.
#pragma once

#include <cstdint>

class GxContentWriterBase;
class GxContentReaderBase;

class GxTransitParam {
public:
    virtual ~GxTransitParam() = default;

    // True when the writer or reader has seen no error.
    virtual bool Save(GxContentWriterBase& writer) const;
    virtual bool Load(GxContentReaderBase& reader);

    // Starts a fade of `ms`; below 1 there is none.
    void Start(int32_t ms);
    void Stop();
    // Counts down; true when this call ended a running fade.
    bool Advance(int32_t elapsedMs);
    // 0 at the start, 1 at the end (and whenever nothing runs).
    float GetProgress() const;

    bool m_Transit = false;
    int32_t m_TransitTimeLeft = 0;
    int32_t m_TransitTimeTotal = 0;
};
