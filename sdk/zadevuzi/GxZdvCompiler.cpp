/*
 * Drives the zadevuzi compiler. Declarations are collected from the prelude first, then from every
 * source, and only then is each source compiled, so a script can use names declared in a later
 * file. The label uses gathered while compiling are checked against the finished image. The image
 * is written only when the diagnostics hold no error: it is serialised in memory and then written
 * to disk as one atomic file. Sources are the .txt files under the scripts folder, sorted by path
 * and decoded as UTF-8 or as the ANSI code page.
 */
#include "GxZdvCompiler.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "GxToolCommandLine.h"
#include "GxToolPaths.h"
#include "base/GxString.h"
#include "base/GxTextDecode.h"
#include "data/GxContentBinaryWriter.h"
#include "platform/GxPlatformFile.h"
#include "GxZdvPrelude.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: zadevuzi SCRIPTS_DIR BINCODE_DIR [-a] [-mc]\n"
    "  -a   compile the scripts of every subfolder too\n"
    "  -mc  warn about message lines that look like mistakes\n";

bool IsValidUtf8(const std::string& bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // The lead byte decides the sequence length; for example, 1110xxxx starts three bytes.
        // Each following byte must match 10xxxxxx, and a sequence cut off at the end fails.
        const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > bytes.size()) {
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

std::u16string Decode(const std::string& bytes)
{
    // Text the detector does not classify as ANSI is decoded by it. For text that looks like ANSI,
    // bytes that are valid UTF-8 win, so a UTF-8 file without a byte-order mark is not read as the
    // code page.
    if (GxDetectTextEncoding(bytes) != GxTextEncoding::Ansi) {
        return GxDecodeText(bytes);
    }
    return IsValidUtf8(bytes) ? GxUtf8ToUtf16(bytes) : GxAnsiToUtf16(bytes);
}

std::vector<GxZdvSource> ReadSources(const GxZdvRunOptions& options, GxZdvDiagnostics& diagnostics)
{
    std::vector<GxZdvSource> sources;
    const fs::path root(options.scriptsFolder);
    std::vector<fs::path> files;
    std::error_code error;
    const auto consider = [&](const fs::directory_entry& entry) {
        // The extension is compared case-folded, so .TXT counts; folders and other entries are
        // skipped.
        if (entry.is_regular_file() && GxFoldAsciiLower(GxUtf8ToUtf16(entry.path().extension().string())) == u".txt") {
            files.push_back(entry.path());
        }
    };
    if (options.allFolders) {
        for (const auto& entry : fs::recursive_directory_iterator(root, error)) {
            consider(entry);
        }
    } else {
        for (const auto& entry : fs::directory_iterator(root, error)) {
            consider(entry);
        }
    }
    // An iteration error ends the read with no sources, and because it is an error the image is
    // not written.
    if (error) {
        diagnostics.Add({true, options.scriptsFolder, 0, 0, "cannot read the scripts folder: " + error.message(), u"", ""});
        return sources;
    }
    // This is only a warning, so an image is still written.
    if (files.empty()) {
        // An image without scripts has no label to start a game at.
        diagnostics.Add({false, options.scriptsFolder, 0, 0, "the scripts folder holds no scripts (.txt files)", u"",
                         options.allFolders ? "" : "-a compiles the scripts of its subfolders too"});
    }
    // Sorting gives the same order on every run, both for collecting declarations and for
    // compiling.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        GxZdvSource source;
        source.displayPath = file.string();
        // The script name is the path relative to the scripts folder, with forward slashes and
        // ASCII letters lowercased. For example, Sub/Intro.TXT becomes sub/intro.txt.
        source.scriptName = GxFoldAsciiLower(GxUtf8ToUtf16(fs::relative(file, root).generic_string()));
        source.lines = GxZdvSplitSource(bytes);
        sources.push_back(std::move(source));
    }
    return sources;
}

bool WriteImage(const GxOvin& image, const std::string& folder, GxZdvDiagnostics& diagnostics)
{
    std::error_code error;
    fs::create_directories(folder, error);
    char* data = nullptr;
    size_t size = 0;
    // The image is serialised into memory first, so a failed SaveImage never touches the file on
    // disk.
    FILE* memory = open_memstream(&data, &size);
    bool ok = false;
    {
        GxContentBinaryWriter writer(memory);
        ok = image.SaveImage(writer);
    }
    // Closing the stream sets data and size to the final buffer, so both are read only after this
    // line.
    std::fclose(memory);
    const std::string path = (fs::path(folder) / "ovincode.zar").string();
    ok = ok && GxPlatformWriteFileAtomically(GxUtf8ToUtf16(path), data, size);
    std::free(data);
    if (!ok) {
        diagnostics.Add({true, path, 0, 0, "cannot write the compiled image", u"", ""});
    }
    return ok;
}

} // namespace

std::vector<std::u16string> GxZdvSplitSource(const std::string& bytes)
{
    const std::u16string text = Decode(bytes);
    std::vector<std::u16string> lines;
    // A final line feed ends the last line without adding an empty one. For example, "a\r\nb\n"
    // gives {a, b}: after "b", start equals the size and the loop stops.
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos) {
            end = text.size();
        }
        std::u16string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == u'\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

bool GxZdvCompileFolder(const GxZdvRunOptions& options, GxZdvDiagnostics& diagnostics)
{
    GxOvin image;
    GxZdvNames names;
    GxZdvSource prelude;
    prelude.displayPath = "<prelude>";
    // The prelude goes through the same UTF-8 decoding and line split as a file, under the display
    // path <prelude>.
    prelude.lines = GxZdvSplitSource(GxUtf16ToUtf8(GxZdvPreludeSource()));
    GxZdvCollectDeclarations(prelude, names, image, diagnostics);
    const std::vector<GxZdvSource> sources = ReadSources(options, diagnostics);
    for (const GxZdvSource& source : sources) {
        GxZdvCollectDeclarations(source, names, image, diagnostics);
    }
    std::vector<GxZdvLabelUse> labelUses;
    for (const GxZdvSource& source : sources) {
        // Each compile appends the labels it refers to; they are checked once every script is in
        // the image.
        GxZdvCompileScript(source, names, options.script, image, diagnostics, labelUses);
    }
    GxZdvCheckLabelUses(image, labelUses, diagnostics);
    return diagnostics.ErrorCount() == 0 && WriteImage(image, options.bincodeFolder, diagnostics);
}

namespace {

bool ParseArguments(const std::vector<std::string>& args, GxZdvRunOptions& options, std::string& problem)
{
    std::vector<std::string> folders;
    for (const std::string& arg : args) {
        if (arg == "-a") {
            options.allFolders = true;
        } else if (arg == "-mc") {
            options.script.messageCheck = true;
        } else if (arg.starts_with("-")) {
            problem = "unknown option " + arg;
            return false;
        } else {
            folders.push_back(arg);
        }
    }
    if (folders.size() != 2) {
        problem = folders.size() < 2 ? "needs SCRIPTS_DIR and BINCODE_DIR" : "too many folders from " + folders[2];
        return false;
    }
    options.scriptsFolder = folders[0];
    options.bincodeFolder = folders[1];
    return true;
}

int Compile(const GxZdvRunOptions& options, const GxToolCommandLine& tool)
{
    // A scripts folder that cannot be used fails before anything is compiled.
    if (const std::string problem = GxToolFolderProblem(options.scriptsFolder); !problem.empty()) {
        return tool.Fail(problem);
    }
    GxZdvDiagnostics diagnostics;
    const bool written = GxZdvCompileFolder(options, diagnostics);
    // Warnings for a written image go to the output stream; all messages from a run without an
    // image go to the error stream.
    std::ostream& messages = written ? tool.Out() : tool.Err();
    messages << diagnostics.Format();
    const int errors = diagnostics.ErrorCount();
    if (errors > 0) {
        messages << errors << (errors == 1 ? " error" : " errors") << "; the previous image is kept\n";
    }
    return written ? kGxToolSucceeded : kGxToolFailed;
}

} // namespace

int GxZdvMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const GxToolCommandLine tool("zadevuzi", kUsage, out, err);
    return tool.Run(args, [&] {
        GxZdvRunOptions options;
        std::string problem;
        return ParseArguments(args, options, problem) ? Compile(options, tool) : tool.UsageError(problem);
    });
}
