/*
 * Writes the error, debug and device logs as UTF-16LE files, each behind its own mutex and
 * starting with a byte-order mark when the file is new. Errors and warnings that are not skipped
 * count into one shared counter, and every text except device text also goes to the debug
 * listener, if one is set. A log whose path is empty drops its writes, so each Set…LogPath call
 * must come before anything is recorded in that file. All state lives in one function-local static
 * created on first use.
 */
#include "app/GxLog.h"

#include <atomic>
#include <mutex>
#include <string>

#include "base/GxString.h"
#include "platform/GxPlatformFile.h"
#include "platform/GxPlatformMessageBox.h"

namespace {

// Text sent to the listener and narrow error text are cut to 1023 UTF-16 units, and message boxes
// to 521.
constexpr size_t kListenerChars = 1023;
constexpr size_t kNarrowChars = 1023;
constexpr size_t kMessageBoxChars = 521;

// The level passed with each text to the listener's OnDebugText.
enum ListenerLevel { kLevelWarning = 0, kLevelError = 1, kLevelDebug = 2 };

struct LogFile {
    std::mutex mutex;
    std::u16string path;
};

struct LogState {
    LogFile files[3];
    std::atomic<int> errorCount{0};
    std::atomic<bool> skipSlightError{false};
    std::atomic<GxDebugListenerBase*> listener{nullptr};
};

LogState& State()
{
    static LogState state;
    return state;
}

LogFile& File(GxLogKind kind)
{
    return State().files[static_cast<int>(kind)];
}

// UTF-16LE bytes with "\n" written as "\r\n", as a Windows text-mode stream does.
std::string EncodeForLog(const std::u16string& text)
{
    std::string bytes;
    bytes.reserve(text.size() * 2 + 8);
    // Low byte first, so u'A' gives 0x41 0x00 and a newline gives 0D 00 0A 00.
    auto put = [&bytes](char16_t c) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    };
    for (char16_t c : text) {
        if (c == u'\n') {
            put(u'\r');
        }
        put(c);
    }
    return bytes;
}

void AppendBytes(GxLogKind kind, const std::string& bytes, bool withByteOrderMark)
{
    LogFile& file = File(kind);
    std::lock_guard lock(file.mutex);
    // With no path the bytes are dropped, but the listener is still told.
    if (file.path.empty()) {
        return;
    }
    // The mark goes only at the start of a new file; checking and writing under
    // the lock keeps two threads from both adding one.
    if (withByteOrderMark && !GxPlatformIsFile(file.path)) {
        static const char kMark[] = {'\xFF', '\xFE'};
        std::string marked(kMark, 2);
        marked += bytes;
        GxPlatformAppendToFile(file.path, marked.data(), marked.size());
        return;
    }
    GxPlatformAppendToFile(file.path, bytes.data(), bytes.size());
}

void Notify(const std::u16string& text, int level)
{
    // The listener pointer is read atomically, so SetDebugListener may change it from another
    // thread.
    if (GxDebugListenerBase* listener = State().listener.load()) {
        listener->OnDebugText(text.size() > kListenerChars ? text.substr(0, kListenerChars) : text, level);
    }
}

void WriteText(GxLogKind kind, const std::u16string& text)
{
    AppendBytes(kind, EncodeForLog(text), true);
}

void SetPath(GxLogKind kind, std::u16string_view path)
{
    LogFile& file = File(kind);
    std::lock_guard lock(file.mutex);
    // An empty path turns that log's file output off.
    file.path = path;
}

void DeleteLog(GxLogKind kind)
{
    LogFile& file = File(kind);
    std::lock_guard lock(file.mutex);
    // Deleting under the lock means the next write makes a new file and gives it a byte-order mark
    // again.
    if (!file.path.empty()) {
        GxPlatformDeleteFile(file.path);
    }
}

}  // namespace

void GxLogWriteError(const std::u16string& text)
{
    // The count rises even when the error log has no path.
    ++State().errorCount;
    WriteText(GxLogKind::Error, text);
    Notify(text, kLevelError);
}

void GxLogWriteWarning(const std::u16string& text)
{
    // A skipped warning is neither counted, written nor passed to the listener.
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
    // The cut is made after formatting, so arguments cannot make the text longer than 1023 units.
    if (text.size() > kNarrowChars) {
        text.resize(kNarrowChars);
    }
    GxLogWriteError(text);
}

void ErrorLogRaw(const void* bytes, size_t length)
{
    ++State().errorCount;
    // The bytes go in unencoded, with no byte-order mark and no listener call.
    AppendBytes(GxLogKind::Error, std::string(static_cast<const char*>(bytes), length), false);
}

void GxShowMessageText(std::u16string_view caption, const std::u16string& text)
{
    GxPlatformShowMessageBox(caption, std::u16string_view(text).substr(0, kMessageBoxChars));
}

// Counts errors, warnings that were not skipped and raw writes; ResetErrorCount sets it back to
// zero.
int GetErrorCount() { return State().errorCount; }
void ResetErrorCount() { State().errorCount = 0; }
void SetDebugListener(GxDebugListenerBase* listener) { State().listener = listener; }
void SetSkipSlightError(bool skip) { State().skipSlightError = skip; }
bool GetSkipSlightError() { return State().skipSlightError; }

void SetErrorLogPath(std::u16string_view path) { SetPath(GxLogKind::Error, path); }
void SetDebugLogPath(std::u16string_view path) { SetPath(GxLogKind::Debug, path); }
void SetDeviceLogPath(std::u16string_view path) { SetPath(GxLogKind::Device, path); }

std::u16string GetLogPath(GxLogKind kind)
{
    LogFile& file = File(kind);
    std::lock_guard lock(file.mutex);
    return file.path;
}

void DeleteErrorLog() { DeleteLog(GxLogKind::Error); }
void DeleteDebugLog() { DeleteLog(GxLogKind::Debug); }
void DeleteDeviceLog() { DeleteLog(GxLogKind::Device); }
