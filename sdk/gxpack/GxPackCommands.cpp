#include "GxPackCommands.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/GxLog.h"
#include "base/GxString.h"
#include "data/GxFileHandle.h"
#include "data/GxFilePathGuard.h"
#include "data/GxPackFileHeaderCache.h"
#include "data/GxPackWriter.h"
#include "platform/GxPlatformFile.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: gxpack create OUT.gxp DIR [--scramble] [--ansi-names]\n"
    "       gxpack list PACK\n"
    "       gxpack cat PACK NAME\n"
    "       gxpack extract PACK DIR\n";

// The engine logs problems it finds in a pack; the tool shows them.
class ErrorsToStream : public GxDebugListenerBase {
public:
    explicit ErrorsToStream(std::ostream& err) : m_Err(err) {}
    void OnDebugText(const std::u16string& text, int level) override
    {
        if (level != 2) {
            m_Err << "gxpack: " << GxUtf16ToUtf8(text);
        }
    }

private:
    std::ostream& m_Err;
};

int Fail(std::ostream& err, const std::string& message)
{
    err << "gxpack: " << message << "\n";
    return 1;
}

GxFileTime FileTimeOf(const fs::path& path)
{
    const std::optional<GxFileTime> time = GxPlatformGetFileTime(GxUtf8ToUtf16(path.string()));
    return time.value_or(0);
}

int Create(const std::vector<std::string>& args, std::ostream& err)
{
    if (args.size() < 3) {
        return Fail(err, "create needs OUT.gxp and DIR");
    }
    GxPackWriter::Options options;
    for (size_t i = 3; i < args.size(); ++i) {
        if (args[i] == "--scramble") {
            options.scramble = true;
        } else if (args[i] == "--ansi-names") {
            options.wideNames = false;
        } else {
            return Fail(err, "unknown option " + args[i]);
        }
    }
    const fs::path root = args[2];
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        return Fail(err, "not a folder: " + args[2]);
    }
    const fs::path output = fs::weakly_canonical(args[1], ec);
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(root, ec), end; it != end && !ec; it.increment(ec)) {
        if (it->is_regular_file() && fs::weakly_canonical(it->path(), ec) != output) {
            files.push_back(it->path());
        }
    }
    if (ec) {
        return Fail(err, "cannot walk " + args[2] + ": " + ec.message());
    }
    // A stable order makes identical folders give identical packs.
    std::sort(files.begin(), files.end());
    GxPackWriter writer(options);
    for (const fs::path& file : files) {
        const std::u16string name = GxUtf8ToUtf16(file.lexically_relative(root).generic_string());
        if (!options.wideNames && GxAnsiToUtf16(GxUtf16ToAnsi(name)) != name) {
            return Fail(err, "name cannot be stored in CP932: " + file.string());
        }
        writer.AddFile(name, file.string(), FileTimeOf(file));
    }
    std::string error;
    if (!writer.Write(args[1], error)) {
        return Fail(err, error);
    }
    return 0;
}

bool OpenPack(const std::string& path, GxPackFileHeaderCache& pack, std::ostream& err)
{
    if (!pack.Open(GxUtf8ToUtf16(path))) {
        Fail(err, "cannot read pack " + path);
        return false;
    }
    return true;
}

bool CopyEntry(const GxPackFileHeaderCache& pack, const GxPackEntry& entry, std::ostream& out)
{
    GxFileHandle handle;
    if (!handle.OpenPacked(pack, entry)) {
        return false;
    }
    char buffer[65536];
    uint32_t copied = 0;
    while (uint32_t n = handle.Read(buffer, sizeof(buffer))) {
        out.write(buffer, n);
        copied += n;
    }
    return copied == entry.dataSize && out.good();
}

int List(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    GxPackFileHeaderCache pack;
    if (args.size() != 2) {
        return Fail(err, "list needs PACK");
    }
    if (!OpenPack(args[1], pack, err)) {
        return 1;
    }
    for (const GxPackEntry& entry : pack.GetEntries()) {
        out << entry.dataSize << " " << GxUtf16ToUtf8(entry.name) << "\n";
    }
    return 0;
}

int Cat(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    GxPackFileHeaderCache pack;
    if (args.size() != 3) {
        return Fail(err, "cat needs PACK and NAME");
    }
    if (!OpenPack(args[1], pack, err)) {
        return 1;
    }
    const GxPackEntry* entry = pack.Find(GxUtf8ToUtf16(args[2]));
    if (!entry) {
        return Fail(err, "no entry " + args[2] + " in " + args[1]);
    }
    return CopyEntry(pack, *entry, out) ? 0 : Fail(err, "cannot read entry " + args[2]);
}

int Extract(const std::vector<std::string>& args, std::ostream& err)
{
    GxPackFileHeaderCache pack;
    if (args.size() != 3) {
        return Fail(err, "extract needs PACK and DIR");
    }
    if (!OpenPack(args[1], pack, err)) {
        return 1;
    }
    // Every name is checked before anything is written, so a hostile pack
    // leaves nothing behind.
    std::vector<fs::path> targets;
    for (const GxPackEntry& entry : pack.GetEntries()) {
        std::u16string normalized;
        const bool hasDrive = entry.name.size() >= 2 && entry.name[1] == u':';
        if (hasDrive || !GxNormalizePath(entry.name, normalized) || normalized.empty() || normalized[0] == u'/') {
            return Fail(err, "entry name leaves the target folder: " + GxUtf16ToUtf8(entry.name));
        }
        targets.push_back(fs::path(args[2]) / GxUtf16ToUtf8(normalized));
    }
    for (size_t i = 0; i < targets.size(); ++i) {
        std::error_code ec;
        fs::create_directories(targets[i].parent_path(), ec);
        std::ofstream file(targets[i], std::ios::binary | std::ios::trunc);
        if (ec || !file || !CopyEntry(pack, pack.GetEntries()[i], file)) {
            return Fail(err, "cannot extract " + targets[i].string());
        }
    }
    return 0;
}

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace

int GxPackRun(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty()) {
        err << kUsage;
        return 1;
    }
    ErrorsToStream listener(err);
    SetDebugListener(&listener);
    const int status = RunCommand(args, out, err);
    SetDebugListener(nullptr);
    return status;
}

namespace {

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const std::string& command = args[0];
    if (command == "create") return Create(args, err);
    if (command == "list") return List(args, out, err);
    if (command == "cat") return Cat(args, out, err);
    if (command == "extract") return Extract(args, err);
    if (command == "--help" || command == "help") {
        out << kUsage;
        return 0;
    }
    return Fail(err, "unknown command " + command);
}

}  // namespace
