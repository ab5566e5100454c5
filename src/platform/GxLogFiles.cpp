#include "platform/GxLogFiles.h"

#include <cstdio>

#include "base/GxString.h"
#include "platform/GxPlatformFile.h"

namespace {

// UTF-16LE bytes with "\n" written as "\r\n", as a Windows text-mode stream does.
std::string EncodeForLog(const std::u16string& text)
{
    std::string bytes;
    bytes.reserve(text.size() * 2 + 8);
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

}  // namespace

GxLogFiles::~GxLogFiles()
{
    if (GxGetLogSink() == this) {
        GxSetLogSink(nullptr);
    }
}

// An error the log cannot take (a full disk: the log lives beside the saves
// that just failed) still reaches whoever started the game.
void GxLogFiles::Append(GxLogKind kind, const std::u16string& text)
{
    if (AppendBytes(kind, EncodeForLog(text), true) || kind != GxLogKind::Error || GetPath(kind).empty()) {
        return;
    }
    const std::string line = GxUtf16ToUtf8(text);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void GxLogFiles::AppendRaw(GxLogKind kind, const void* bytes, size_t length)
{
    AppendBytes(kind, std::string(static_cast<const char*>(bytes), length), false);
}

// No desktop message box: the ones there are cannot be relied on to draw
// Japanese. What the game tells the player while its window is up goes to its
// own dialog; these messages come before or without one.
void GxLogFiles::ShowMessage(std::u16string_view caption, std::u16string_view text)
{
    std::fprintf(stderr, "[%s] %s\n", GxUtf16ToUtf8(caption).c_str(), GxUtf16ToUtf8(text).c_str());
    Append(GxLogKind::Error, std::u16string(text) + u"\n");
}

bool GxLogFiles::AppendBytes(GxLogKind kind, const std::string& bytes, bool withByteOrderMark)
{
    File& file = FileOf(kind);
    std::lock_guard lock(file.mutex);
    if (file.path.empty()) {
        return false;
    }
    // The mark goes only at the start of a new file; checking and writing under
    // the lock keeps two threads from both adding one.
    if (withByteOrderMark && !GxPlatformIsFile(file.path)) {
        static const char kMark[] = {'\xFF', '\xFE'};
        std::string marked(kMark, 2);
        marked += bytes;
        return GxPlatformAppendToFile(file.path, marked.data(), marked.size());
    }
    return GxPlatformAppendToFile(file.path, bytes.data(), bytes.size());
}

void GxLogFiles::SetPath(GxLogKind kind, std::u16string_view path)
{
    File& file = FileOf(kind);
    std::lock_guard lock(file.mutex);
    file.path = path;
}

std::u16string GxLogFiles::GetPath(GxLogKind kind)
{
    File& file = FileOf(kind);
    std::lock_guard lock(file.mutex);
    return file.path;
}

void GxLogFiles::Delete(GxLogKind kind)
{
    File& file = FileOf(kind);
    std::lock_guard lock(file.mutex);
    if (!file.path.empty()) {
        GxPlatformDeleteFile(file.path);
    }
}
