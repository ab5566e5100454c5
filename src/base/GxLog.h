// The engine's logging operations: errors, warnings, debug notes and device
// notes, the error counter, the developer listener and the message box. They
// sit below everything so any part of the engine can log. They reach the
// current log session, which a process's entry (gxengine's main, a tool's
// listener, a test fixture) owns; where the texts end up is its sink's
// business (the core installs the save folder's UTF-16LE files,
// GxLogFiles). Without a session texts go nowhere, and without a sink they
// reach only the listener and message boxes go to standard error.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <atomic>

#include "base/GxCurrentInstance.h"
#include "base/GxFormat.h"

// Receives every error (level 1), warning (level 0) and debug note (level 2);
// the developer console is one.
class GxDebugListenerBase {
public:
    virtual ~GxDebugListenerBase() = default;
    virtual void OnDebugText(const std::u16string& text, int level) = 0;
};

enum class GxLogKind { Error, Debug, Device };

class GxLogSink {
public:
    virtual ~GxLogSink() = default;
    virtual void Append(GxLogKind kind, const std::u16string& text) = 0;
    // Bytes as they are, without any encoding.
    virtual void AppendRaw(GxLogKind kind, const void* bytes, size_t length) = 0;
    virtual void ShowMessage(std::u16string_view caption, std::u16string_view text) = 0;
};

// Where texts go, who listens, how many errors there were and whether
// warnings are skipped. A newer session hides an older one until it ends, so
// a listener that owns one sees exactly what is logged while it lives, and a
// new session counts from zero.
class GxLogSession {
public:
    explicit GxLogSession(GxLogSink* sink = nullptr, GxDebugListenerBase* listener = nullptr)
        : m_Sink(sink), m_Listener(listener)
    {
    }
    GxLogSession(const GxLogSession&) = delete;
    GxLogSession& operator=(const GxLogSession&) = delete;

    // Null when no session exists.
    static GxLogSession* GetCurrent() { return GxCurrentInstance<GxLogSession>::Get(); }

    GxLogSink* GetSink() const { return m_Sink; }
    void SetSink(GxLogSink* sink) { m_Sink = sink; }
    GxDebugListenerBase* GetListener() const { return m_Listener; }
    void SetListener(GxDebugListenerBase* listener) { m_Listener = listener; }
    int GetErrorCount() const { return m_ErrorCount; }
    void CountError() { ++m_ErrorCount; }
    void ResetErrorCount() { m_ErrorCount = 0; }
    bool GetSkipSlightError() const { return m_SkipSlightError; }
    void SetSkipSlightError(bool skip) { m_SkipSlightError = skip; }

private:
    std::atomic<GxLogSink*> m_Sink;
    std::atomic<GxDebugListenerBase*> m_Listener;
    std::atomic<int> m_ErrorCount{0};
    std::atomic<bool> m_SkipSlightError{false};
    GxCurrentInstance<GxLogSession> m_Current{this};
};

// On the current session; null removes the sink.
void GxSetLogSink(GxLogSink* sink);
GxLogSink* GxGetLogSink();

void GxLogWriteError(const std::u16string& text);
void GxLogWriteWarning(const std::u16string& text);
void GxLogWriteDebug(const std::u16string& text);
void GxLogWriteDevice(const std::u16string& text);
void GxShowMessageText(std::u16string_view caption, const std::u16string& text);

template <typename... Args>
void ErrorLog(std::u16string_view format, const Args&... args)
{
    GxLogWriteError(GxFormatText(format, args...));
}

// Does nothing at all while the slight-error switch is set.
template <typename... Args>
void WarningLog(std::u16string_view format, const Args&... args)
{
    GxLogWriteWarning(GxFormatText(format, args...));
}

template <typename... Args>
void DebugLog(std::u16string_view format, const Args&... args)
{
    GxLogWriteDebug(GxFormatText(format, args...));
}

template <typename... Args>
void DeviceLog(std::u16string_view format, const Args&... args)
{
    GxLogWriteDevice(GxFormatText(format, args...));
}

// The format is narrow text in the ANSI code page (CP932); the result is cut
// at 1023 characters like the fixed buffer it stands for.
void GxLogWriteErrorNarrow(std::string_view format, std::initializer_list<GxFormatArg> args);
template <typename... Args>
void ErrorLogNarrow(std::string_view format, const Args&... args)
{
    GxLogWriteErrorNarrow(format, {GxFormatArg(args)...});
}

// Appends bytes as they are; counts as an error but reaches no listener.
void ErrorLogRaw(const void* bytes, size_t length);

// Modal box (or standard error without a display); the text is cut at 521
// characters.
template <typename... Args>
void ShowMessage(std::u16string_view caption, std::u16string_view format, const Args&... args)
{
    GxShowMessageText(caption, GxFormatText(format, args...));
}

// These act on the current session and do nothing without one.
int GetErrorCount();
void ResetErrorCount();
void SetDebugListener(GxDebugListenerBase* listener);
void SetSkipSlightError(bool skip);
bool GetSkipSlightError();

