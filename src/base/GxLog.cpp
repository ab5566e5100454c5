#include "base/GxLog.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "base/GxString.h"

namespace {

constexpr size_t kListenerChars = 1023;
constexpr size_t kNarrowChars = 1023;
constexpr size_t kMessageBoxChars = 521;

enum ListenerLevel { kLevelWarning = 0, kLevelError = 1, kLevelDebug = 2 };

struct LogState {
    std::atomic<int> errorCount{0};
    std::atomic<bool> skipSlightError{false};
    std::atomic<GxDebugListenerBase*> listener{nullptr};
    std::atomic<GxLogSink*> sink{nullptr};
};

LogState& State()
{
    static LogState state;
    return state;
}

void Notify(const std::u16string& text, int level)
{
    if (GxDebugListenerBase* listener = State().listener.load()) {
        listener->OnDebugText(text.size() > kListenerChars ? text.substr(0, kListenerChars) : text, level);
    }
}

void WriteText(GxLogKind kind, const std::u16string& text)
{
    if (GxLogSink* sink = State().sink.load()) {
        sink->Append(kind, text);
    }
}

}  // namespace

void GxLogWriteError(const std::u16string& text)
{
    ++State().errorCount;
    WriteText(GxLogKind::Error, text);
    Notify(text, kLevelError);
}

void GxLogWriteWarning(const std::u16string& text)
{
    if (State().skipSlightError) {
        return;
    }
    ++State().errorCount;
    WriteText(GxLogKind::Error, text);
    Notify(text, kLevelWarning);
}

void GxLogWriteDebug(const std::u16string& text)
{
    WriteText(GxLogKind::Debug, text);
    Notify(text, kLevelDebug);
}

void GxLogWriteDevice(const std::u16string& text)
{
    WriteText(GxLogKind::Device, text);
}

void GxLogWriteErrorNarrow(std::string_view format, std::initializer_list<GxFormatArg> args)
{
    std::u16string text = GxFormat(GxAnsiToUtf16(format), args);
    if (text.size() > kNarrowChars) {
        text.resize(kNarrowChars);
    }
    GxLogWriteError(text);
}

void ErrorLogRaw(const void* bytes, size_t length)
{
    ++State().errorCount;
    if (GxLogSink* sink = State().sink.load()) {
        sink->AppendRaw(GxLogKind::Error, bytes, length);
    }
}

void GxShowMessageText(std::u16string_view caption, const std::u16string& text)
{
    const std::u16string_view shown = std::u16string_view(text).substr(0, kMessageBoxChars);
    if (GxLogSink* sink = State().sink.load()) {
        sink->ShowMessage(caption, shown);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", GxUtf16ToUtf8(caption).c_str(), GxUtf16ToUtf8(shown).c_str());
}

int GetErrorCount() { return State().errorCount; }
void ResetErrorCount() { State().errorCount = 0; }
void SetDebugListener(GxDebugListenerBase* listener) { State().listener = listener; }
void SetSkipSlightError(bool skip) { State().skipSlightError = skip; }
bool GetSkipSlightError() { return State().skipSlightError; }

void GxSetLogSink(GxLogSink* sink) { State().sink = sink; }
GxLogSink* GxGetLogSink() { return State().sink; }
