#include "GxContentCommands.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "app/GxLog.h"
#include "base/GxString.h"
#include "GxImageText.h"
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

// Reader messages name the value that failed; the tool shows them.
class ErrorsToStream : public GxDebugListenerBase {
public:
    explicit ErrorsToStream(std::ostream& err) : m_Err(err) {}
    void OnDebugText(const std::u16string& text, int level) override
    {
        if (level != 2) {
            m_Err << "gxcontent: " << GxUtf16ToUtf8(text);
        }
    }

private:
    std::ostream& m_Err;
};

// Collects a writer's output in memory, so a failed conversion leaves no file.
class MemoryStream {
public:
    MemoryStream() : m_File(open_memstream(&m_Data, &m_Size)) {}
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    ~MemoryStream()
    {
        std::fclose(m_File);
        std::free(m_Data);
    }
    FILE* Get() { return m_File; }
    std::string_view Bytes()
    {
        std::fflush(m_File);
        return std::string_view(m_Data, m_Size);
    }

private:
    char* m_Data = nullptr;
    size_t m_Size = 0;
    FILE* m_File;
};

bool ReadNativeFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

int Convert(const std::string& in, const std::string& out, bool toText, std::ostream& err)
{
    std::string bytes;
    if (!ReadNativeFile(in, bytes)) {
        err << "gxcontent: cannot read " << in << "\n";
        return 1;
    }
    MemoryStream stream;
    std::unique_ptr<GxContentWriterBase> writer;
    if (toText) {
        writer = std::make_unique<GxContentTextWriter>(stream.Get());
    } else {
        writer = std::make_unique<GxContentBinaryWriter>(stream.Get());
    }
    if (!GxContentConvert(bytes.data(), bytes.size(), *writer, toText)) {
        err << "gxcontent: " << in << " is not a readable content file\n";
        return 1;
    }
    const std::string_view result = stream.Bytes();
    if (!GxPlatformWriteFileAtomically(GxUtf8ToUtf16(out), result.data(), result.size())) {
        err << "gxcontent: cannot write " << out << "\n";
        return 1;
    }
    return 0;
}

int PrintImage(const std::string& in, const std::string& out, std::ostream& err)
{
    std::string bytes;
    if (!ReadNativeFile(in, bytes)) {
        err << "gxcontent: cannot read " << in << "\n";
        return 1;
    }
    GxOvin ovin;
    GxContentBinaryReader reader(bytes.data(), bytes.size());
    if (!ovin.LoadImage(reader)) {
        err << "gxcontent: " << in << " is not a readable script image\n";
        return 1;
    }
    std::ostringstream text;
    GxPrintImage(ovin, text);
    const std::string listing = text.str();
    if (!GxPlatformWriteFileAtomically(GxUtf8ToUtf16(out), listing.data(), listing.size())) {
        err << "gxcontent: cannot write " << out << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int GxContentRun(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    ErrorsToStream errors(err);
    SetDebugListener(&errors);
    int status = 2;
    if (args.size() == 3 && (args[0] == "totext" || args[0] == "tobinary")) {
        status = Convert(args[1], args[2], args[0] == "totext", err);
    } else if (args.size() == 3 && args[0] == "image2text") {
        status = PrintImage(args[1], args[2], err);
    } else {
        err << kUsage;
    }
    SetDebugListener(nullptr);
    return status;
}
