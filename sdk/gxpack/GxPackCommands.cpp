/*
 * Runs gxpack's commands. create builds a pack from a folder, and list, cat and extract read an
 * existing one. RunCommand accepts only the two create flags as options and dispatches on the
 * first argument, while GxPackRun keeps an engine log echo alive around it. Create gathers the
 * folder's regular files in sorted order and adds each under its relative forward-slash name with
 * its file time, then writes the pack in one call. The readers open the pack through OpenPack and
 * stream entries with CopyEntry, which also checks each entry's length.
 */
#include "GxPackCommands.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "GxToolCommandLine.h"
#include "GxToolLogEcho.h"
#include "GxToolPaths.h"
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

GxFileTime FileTimeOf(const fs::path& path)
{
    const std::optional<GxFileTime> time = GxPlatformGetFileTime(GxUtf8ToUtf16(path.string()));
    // A file whose time cannot be read is stored with time 0 instead of failing the pack.
    return time.value_or(0);
}

int Create(const std::vector<std::string>& args, const GxToolCommandLine& tool)
{
    if (args.size() < 3) {
        return tool.UsageError("create needs OUT.gxp and DIR");
    }
    GxPackWriter::Options options;
    // Flags start after DIR, may come in any order and may repeat.
    for (size_t i = 3; i < args.size(); ++i) {
        if (args[i] == "--scramble") {
            options.scramble = true;
        } else if (args[i] == "--ansi-names") {
            options.wideNames = false;
        } else {
            return tool.UsageError("unexpected argument " + args[i]);
        }
    }
    if (const std::string problem = GxToolFolderProblem(args[2]); !problem.empty()) {
        return tool.Fail(problem);
    }
    const fs::path root = args[2];
    std::error_code ec;
    // OUT.gxp is canonicalised even if it does not exist yet, so a pack written inside DIR is not
    // packed into itself.
    const fs::path output = fs::weakly_canonical(args[1], ec);
    std::vector<fs::path> files;
    // ec is shared with the canonicalisation in the loop, so a failure there also ends the walk
    // and is reported as a walk error.
    for (fs::recursive_directory_iterator it(root, ec), end; it != end && !ec; it.increment(ec)) {
        if (it->is_regular_file() && fs::weakly_canonical(it->path(), ec) != output) {
            files.push_back(it->path());
        }
    }
    if (ec) {
        return tool.Fail("cannot walk " + args[2] + ": " + ec.message());
    }
    // A stable order makes identical folders give identical packs.
    std::sort(files.begin(), files.end());
    GxPackWriter writer(options);
    for (const fs::path& file : files) {
        // A file DIR/img/a.png is stored as "img/a.png", with '/' on every platform.
        const std::u16string name = GxUtf8ToUtf16(file.lexically_relative(root).generic_string());
        // A name that does not survive the round trip through the narrow encoding unchanged is
        // refused before anything is written.
        if (!options.wideNames && GxAnsiToUtf16(GxUtf16ToAnsi(name)) != name) {
            return tool.Fail("name cannot be stored in CP932: " + file.string());
        }
        writer.AddFile(name, file.string(), FileTimeOf(file));
    }
    std::string error;
    if (!writer.Write(args[1], error)) {
        return tool.Fail(error);
    }
    return 0;
}

// OpenPack reports its own failure, so callers return kGxToolFailed without a second message.
bool OpenPack(const std::string& path, GxPackFileHeaderCache& pack, const GxToolCommandLine& tool)
{
    std::string problem = GxToolFileProblem(path);
    if (problem.empty() && !pack.Open(GxUtf8ToUtf16(path))) {
        problem = path + ": not a pack file the engine can read";
    }
    if (!problem.empty()) {
        tool.Fail(problem);
    }
    return problem.empty();
}

bool CopyEntry(const GxPackFileHeaderCache& pack, const GxPackEntry& entry, std::ostream& out)
{
    GxFileHandle handle;
    if (!handle.OpenPacked(pack, entry)) {
        return false;
    }
    char buffer[65536];
    uint32_t copied = 0;
    // The entry is read in 64 KiB pieces until Read returns 0.
    while (uint32_t n = handle.Read(buffer, sizeof(buffer))) {
        out.write(buffer, n);
        copied += n;
    }
    // A short read or a failed output stream counts as a failure even after bytes were written.
    return copied == entry.dataSize && out.good();
}

int List(const std::vector<std::string>& args, const GxToolCommandLine& tool)
{
    GxPackFileHeaderCache pack;
    if (args.size() != 2) {
        return tool.UsageError("list needs PACK");
    }
    if (!OpenPack(args[1], pack, tool)) {
        return kGxToolFailed;
    }
    for (const GxPackEntry& entry : pack.GetEntries()) {
        // Each entry prints one line: its data size, a space, then its name in UTF-8.
        tool.Out() << entry.dataSize << " " << GxUtf16ToUtf8(entry.name) << "\n";
    }
    return 0;
}

int Cat(const std::vector<std::string>& args, const GxToolCommandLine& tool)
{
    GxPackFileHeaderCache pack;
    if (args.size() != 3) {
        return tool.UsageError("cat needs PACK and NAME");
    }
    if (!OpenPack(args[1], pack, tool)) {
        return kGxToolFailed;
    }
    const GxPackEntry* entry = pack.Find(GxUtf8ToUtf16(args[2]));
    if (!entry) {
        return tool.Fail("no entry " + args[2] + " in " + args[1]);
    }
    return CopyEntry(pack, *entry, tool.Out()) ? 0 : tool.Fail("cannot read entry " + args[2]);
}

int Extract(const std::vector<std::string>& args, const GxToolCommandLine& tool)
{
    GxPackFileHeaderCache pack;
    if (args.size() != 3) {
        return tool.UsageError("extract needs PACK and DIR");
    }
    if (!OpenPack(args[1], pack, tool)) {
        return kGxToolFailed;
    }
    // Every name is checked before anything is written, so a hostile pack
    // leaves nothing behind.
    std::vector<fs::path> targets;
    for (const GxPackEntry& entry : pack.GetEntries()) {
        std::u16string normalized;
        // Entries such as "C:x" are rejected. So are names that fail to normalise, that normalise
        // to nothing, or that stay absolute.
        const bool hasDrive = entry.name.size() >= 2 && entry.name[1] == u':';
        if (hasDrive || !GxNormalizePath(entry.name, normalized) || normalized.empty() || normalized[0] == u'/') {
            return tool.Fail("entry name leaves the target folder: " + GxUtf16ToUtf8(entry.name));
        }
        targets.push_back(fs::path(args[2]) / GxUtf16ToUtf8(normalized));
    }
    // targets was filled in entry order, so targets[i] belongs to GetEntries()[i].
    for (size_t i = 0; i < targets.size(); ++i) {
        std::error_code ec;
        fs::create_directories(targets[i].parent_path(), ec);
        // An existing file is truncated. A failure stops the loop, and entries already extracted
        // stay on disk.
        std::ofstream file(targets[i], std::ios::binary | std::ios::trunc);
        if (ec || !file || !CopyEntry(pack, pack.GetEntries()[i], file)) {
            return tool.Fail("cannot extract " + targets[i].string());
        }
    }
    return 0;
}

int RunCommand(const std::vector<std::string>& args, const GxToolCommandLine& tool)
{
    if (args.empty()) {
        return tool.UsageError("no command given");
    }
    // The create flags pass this check for every command, but only Create accepts them; the other
    // commands fail on their argument count.
    if (const std::string* option = GxToolCommandLine::FindUnknownOption(args, {"--scramble", "--ansi-names"})) {
        return tool.UsageError("unknown option " + *option);
    }
    const std::string& command = args[0];
    if (command == "create") return Create(args, tool);
    if (command == "list") return List(args, tool);
    if (command == "cat") return Cat(args, tool);
    if (command == "extract") return Extract(args, tool);
    return tool.UsageError("unknown command " + command);
}

}  // namespace

int GxPackRun(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const GxToolCommandLine tool("gxpack", kUsage, out, err);
    return tool.Run(args, [&] {
        // The engine logs what it finds wrong in a pack.
        const GxToolLogEcho echo("gxpack", err);
        return RunCommand(args, tool);
    });
}
