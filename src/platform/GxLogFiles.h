// The log sink of a running game: "error.log", "debug.log" and "device.log"
// in the save folder, and the messages for the player that come before or
// without a window (on standard error and in the error log). Each write opens
// the file, appends one whole text and closes it, so a crash never loses an
// earlier line. The files are UTF-16LE with Windows line ends, readable on both
// systems. A log without a path is not written; an error line the error
// log refuses goes to stderr.
#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "base/GxLog.h"

class GxLogFiles : public GxLogSink {
public:
    GxLogFiles() = default;
    GxLogFiles(const GxLogFiles&) = delete;
    GxLogFiles& operator=(const GxLogFiles&) = delete;
    // Stops being the sink, so nothing writes through a dead one.
    ~GxLogFiles() override;

    void Append(GxLogKind kind, const std::u16string& text) override;
    void AppendRaw(GxLogKind kind, const void* bytes, size_t length) override;
    void ShowMessage(std::u16string_view caption, std::u16string_view text) override;

    void SetPath(GxLogKind kind, std::u16string_view path);
    std::u16string GetPath(GxLogKind kind);
    void Delete(GxLogKind kind);

private:
    struct File {
        std::mutex mutex;
        std::u16string path;
    };

    File& FileOf(GxLogKind kind) { return m_Files[static_cast<int>(kind)]; }
    // False when the log has no path or the file refused the bytes.
    bool AppendBytes(GxLogKind kind, const std::string& bytes, bool withByteOrderMark);

    File m_Files[3];
};
