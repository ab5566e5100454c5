/*
 * Routes each log operation to the current GxLogSession. Errors and warnings raise its counter and
 * then reach the sink and the listener, debug notes reach both without counting, device notes
 * reach only the sink, and raw bytes are counted and reach only the sink. Without a session
 * nothing is written or counted, though message boxes still fall back to standard error. Sink and
 * listener are read anew on every call, so a change takes effect with the next text.
 */
#include "base/GxLog.h"

#include <cstdio>
#include <string>

#include "base/GxString.h"

namespace {

constexpr size_t kListenerChars = 1023;
constexpr size_t kNarrowChars = 1023;
constexpr size_t kMessageBoxChars = 521;

enum ListenerLevel { kLevelWarning = 0, kLevelError = 1, kLevelDebug = 2 };

GxLogSession* Session()
{
    return GxLogSession::GetCurrent();
}

GxLogSink* Sink()
{
    GxLogSession* session = Session();
    return session ? session->GetSink() : nullptr;
}

void Notify(GxLogSession& session, const std::u16string& text, int level)
{
    if (GxDebugListenerBase* listener = session.GetListener()) {
        // Only the listener's copy is cut to 1023 characters; the sink gets the full text.
        listener->OnDebugText(text.size() > kListenerChars ? text.substr(0, kListenerChars) : text, level);
    }
}

void WriteText(GxLogSession& session, GxLogKind kind, const std::u16string& text)
{
    if (GxLogSink* sink = session.GetSink()) {
        sink->Append(kind, text);
    }
}

}  // namespace

void GxLogWriteError(const std::u16string& text)
{
    GxLogSession* session = Session();
    if (!session) {
        return;
    }
    session->CountError();
    WriteText(*session, GxLogKind::Error, text);
    Notify(*session, text, kLevelError);
}

// A warning is written to the sink under the Error kind, so only the listener level tells it apart
// from an error.
void GxLogWriteWarning(const std::u16string& text)
{
    GxLogSession* session = Session();
    if (!session || session->GetSkipSlightError()) {
        return;
    }
    session->CountError();
    WriteText(*session, GxLogKind::Error, text);
    Notify(*session, text, kLevelWarning);
}

void GxLogWriteDebug(const std::u16string& text)
{
    if (GxLogSession* session = Session()) {
        WriteText(*session, GxLogKind::Debug, text);
        Notify(*session, text, kLevelDebug);
    }
}

void GxLogWriteDevice(const std::u16string& text)
{
    if (GxLogSession* session = Session()) {
        WriteText(*session, GxLogKind::Device, text);
    }
}

void GxLogWriteErrorNarrow(std::string_view format, std::initializer_list<GxFormatArg> args)
{
    // The format is converted from the ANSI code page before formatting, so the cut applies to the
    // finished UTF-16 text.
    std::u16string text = GxFormat(GxAnsiToUtf16(format), args);
    if (text.size() > kNarrowChars) {
        text.resize(kNarrowChars);
    }
    GxLogWriteError(text);
}

void ErrorLogRaw(const void* bytes, size_t length)
{
    GxLogSession* session = Session();
    if (!session) {
        return;
    }
    session->CountError();
    if (GxLogSink* sink = session->GetSink()) {
        sink->AppendRaw(GxLogKind::Error, bytes, length);
    }
}

void GxShowMessageText(std::u16string_view caption, const std::u16string& text)
{
    // The cut to 521 units applies whether a sink shows the message or it goes to standard error.
    const std::u16string_view shown = std::u16string_view(text).substr(0, kMessageBoxChars);
    if (GxLogSink* sink = Sink()) {
        sink->ShowMessage(caption, shown);
        return;
    }
    // Without a sink, caption and text are converted to UTF-8 for standard error.
    std::fprintf(stderr, "[%s] %s\n", GxUtf16ToUtf8(caption).c_str(), GxUtf16ToUtf8(shown).c_str());
}

int GetErrorCount()
{
    GxLogSession* session = Session();
    // Without a session the count reads 0.
    return session ? session->GetErrorCount() : 0;
}

void ResetErrorCount()
{
    if (GxLogSession* session = Session()) {
        session->ResetErrorCount();
    }
}

void SetDebugListener(GxDebugListenerBase* listener)
{
    if (GxLogSession* session = Session()) {
        session->SetListener(listener);
    }
}

void SetSkipSlightError(bool skip)
{
    if (GxLogSession* session = Session()) {
        session->SetSkipSlightError(skip);
    }
}

bool GetSkipSlightError()
{
    GxLogSession* session = Session();
    return session && session->GetSkipSlightError();
}

void GxSetLogSink(GxLogSink* sink)
{
    if (GxLogSession* session = Session()) {
        session->SetSink(sink);
    }
}

GxLogSink* GxGetLogSink()
{
    return Sink();
}
