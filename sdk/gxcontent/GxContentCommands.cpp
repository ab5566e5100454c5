/*
 * Runs gxcontent's three commands: content-file conversion to text or to binary, and a text
 * listing of a compiled script image. GxContentRun wraps RunCommand in the command-line helper and
 * keeps an engine log echo alive while it runs. RunCommand checks options, the command name and
 * the argument count before it dispatches to Convert or PrintImage. Both read the whole input
 * first and build the complete output in memory. Only then does WriteOutput hand it to the atomic
 * file write.
 */
#include "GxContentCommands.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "GxImageText.h"
#include "GxToolCommandLine.h"
#include "GxToolLogEcho.h"
#include "GxToolPaths.h"
#include "base/GxString.h"
#include "data/GxContentBinaryReader.h"
#include "data/GxContentBinaryWriter.h"
#include "data/GxContentConvert.h"
#include "data/GxContentTextWriter.h"
#include "platform/GxPlatformFile.h"
#include "script/GxOvin.h"

namespace {

constexpr const char* kUsage =
    "usage: gxcontent totext IN OUT\n"
    "       gxcontent tobinary IN OUT\n"
    "       gxcontent image2text IMAGE OUT\n";

// Collects a writer's output in memory, so a failed conversion leaves no file.
class MemoryStream {
public:
    // m_Data and m_Size are declared before m_File, so they are initialised before open_memstream
    // receives their addresses.
    MemoryStream() : m_File(open_memstream(&m_Data, &m_Size)) {}
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    // The stream is closed before its buffer is freed, because closing can still write to and
    // update m_Data.
    ~MemoryStream()
    {
        std::fclose(m_File);
        std::free(m_Data);
    }
    FILE* Get() { return m_File; }
    std::string_view Bytes()
    {
        // Flushing brings m_Data and m_Size up to date. The returned view stays valid only until
        // the next write or until destruction.
        std::fflush(m_File);
        return std::string_view(m_Data, m_Size);
    }

private:
    char* m_Data = nullptr;
    size_t m_Size = 0;
    FILE* m_File;
};

// The result is kGxToolSucceeded or whatever status Fail returns.
int WriteOutput(const std::string& path, std::string_view bytes, const GxToolCommandLine& tool)
{
    return GxPlatformWriteFileAtomically(GxUtf8ToUtf16(path), bytes.data(), bytes.size())
               ? kGxToolSucceeded
               : tool.Fail("cannot write " + path);
}

int Convert(const std::string& in, const std::string& out, bool toText, const GxToolCommandLine& tool)
{
    std::string bytes;
    std::string problem;
    if (!GxToolReadFile(in, bytes, problem)) {
        return tool.Fail(problem);
    }
    // The stream is declared before the writer, so the writer is destroyed first and never touches
    // a closed FILE.
    MemoryStream stream;
    std::unique_ptr<GxContentWriterBase> writer;
    if (toText) {
        writer = std::make_unique<GxContentTextWriter>(stream.Get());
    } else {
        writer = std::make_unique<GxContentBinaryWriter>(stream.Get());
    }
    // toText is true only for totext, and it selects the text writer above as well as the
    // direction of the conversion.
    if (!GxContentConvert(bytes.data(), bytes.size(), *writer, toText)) {
        return tool.Fail(in + ": not a content file the engine can read");
    }
    return WriteOutput(out, stream.Bytes(), tool);
}

int PrintImage(const std::string& in, const std::string& out, const GxToolCommandLine& tool)
{
    std::string bytes;
    std::string problem;
    if (!GxToolReadFile(in, bytes, problem)) {
        return tool.Fail(problem);
    }
    GxOvin ovin;
    GxContentBinaryReader reader(bytes.data(), bytes.size());
    if (!ovin.LoadImage(reader)) {
        return tool.Fail(in + ": not a script image the engine can load");
    }
    // The listing is collected here and then written in one atomic write, like a conversion.
    std::ostringstream text;
    GxPrintImage(ovin, text);
    return WriteOutput(out, text.str(), tool);
}

int RunCommand(const std::vector<std::string>& args, const GxToolCommandLine& tool)
{
    // Unknown options are reported before the command name is checked, even when the option stands
    // first.
    if (args.empty()) {
        return tool.UsageError("no command given");
    }
    if (const std::string* option = GxToolCommandLine::FindUnknownOption(args)) {
        return tool.UsageError("unknown option " + *option);
    }
    const std::string& command = args[0];
    const bool known = command == "totext" || command == "tobinary" || command == "image2text";
    if (!known) {
        return tool.UsageError("unknown command " + command);
    }
    // Every command takes exactly two paths, for example "totext a.bin a.txt" gives three
    // arguments.
    if (args.size() != 3) {
        return tool.UsageError(command + " needs " + (command == "image2text" ? "IMAGE" : "IN") + " and OUT");
    }
    if (command == "image2text") {
        return PrintImage(args[1], args[2], tool);
    }
    return Convert(args[1], args[2], command == "totext", tool);
}

} // namespace

int GxContentRun(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const GxToolCommandLine tool("gxcontent", kUsage, out, err);
    return tool.Run(args, [&] {
        // Reader messages name the value that failed.
        const GxToolLogEcho echo("gxcontent", err);
        // The echo is created inside the callback, so it lives only while RunCommand runs.
        return RunCommand(args, tool);
    });
}
