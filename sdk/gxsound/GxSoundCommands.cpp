#include "GxSoundCommands.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "app/GxLog.h"
#include "base/GxString.h"
#include "data/GxFile.h"
#include "platform/GxPlatformFile.h"
#include "sound/GxSound.h"
#include "sound/GxSoundLoaderAcm.h"
#include "sound/GxSoundLoaderFactory.h"
#include "sound/GxWavData.h"

namespace {

// Keeps the first error line the engine logs while a command runs: a file the
// loaders complain about (damaged data decoded only in part) is a failure.
class FirstError : public GxDebugListenerBase {
public:
    FirstError() { SetDebugListener(this); }
    ~FirstError() override { SetDebugListener(nullptr); }
    void OnDebugText(const std::u16string& text, int level) override
    {
        if (level == 1 && m_Text.empty()) {
            m_Text = GxUtf16ToUtf8(text.substr(0, text.find_last_not_of(u"\r\n") + 1));
        }
    }
    const std::string& GetText() const { return m_Text; }

private:
    std::string m_Text;
};

const char* LoaderName(int type)
{
    switch (type) {
    case kGxSoundLoaderWav:
        return "wav";
    case kGxSoundLoaderAcm:
        return "acm";
    case kGxSoundLoaderOgg:
        return "ogg";
    default:
        return "memory";
    }
}

// The loader that streams the file (PCM WAV, Ogg), or for compressed WAV
// the one that loads it into memory.
std::unique_ptr<GxSoundLoaderBase> OpenForInfo(const std::u16string& path)
{
    if (GxSoundFileKindOf(path) != GxSoundFileKind::Wav) {
        return GxOpenSoundLoader(path);
    }
    auto acm = std::make_unique<GxSoundLoaderAcm>();
    if (!acm->Open(path)) {
        return nullptr;
    }
    if (acm->GetSourceFormat().formatTag != kGxWaveFormatPcm) {
        return acm;
    }
    acm.reset();
    return GxOpenSoundLoader(path);
}

int Info(const std::u16string& path, std::ostream& out, std::ostream& err)
{
    const auto loader = OpenForInfo(path);
    if (!loader) {
        err << "gxsound: cannot load " << GxUtf16ToUtf8(path) << "\n";
        return 1;
    }
    const GxSoundFormat f = loader->GetFormat();
    out << "loader: " << LoaderName(loader->GetType()) << "\n"
        << "format: " << f.channels << " ch, " << f.samplesPerSec << " Hz, " << f.bitsPerSample << " bit, block "
        << f.blockAlign << "\n"
        << "length: " << loader->GetLength() << " frames, " << loader->GetLengthMs() << " ms, "
        << loader->GetDataSize() << " bytes\n"
        << "loop: " << loader->GetLoopPosition() << " to " << loader->GetLoopEnd() << "\n";
    return 0;
}

void PutLittleEndian(std::string& bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

int Decode(const std::u16string& path, const std::string& outPath, std::ostream& err)
{
    GxWavData wav;
    if (!wav.Load(path)) {
        err << "gxsound: cannot load " << GxUtf16ToUtf8(path) << "\n";
        return 1;
    }
    const GxSoundFormat f = wav.GetFormat();
    std::string bytes = "RIFF";
    PutLittleEndian(bytes, 36 + wav.GetSize(), 4);
    bytes += "WAVEfmt ";
    PutLittleEndian(bytes, 16, 4);
    for (const auto& [value, size] : {std::pair<uint32_t, int>{f.formatTag, 2}, {f.channels, 2}, {f.samplesPerSec, 4},
                                      {f.avgBytesPerSec, 4}, {f.blockAlign, 2}, {f.bitsPerSample, 2}}) {
        PutLittleEndian(bytes, value, size);
    }
    bytes += "data";
    PutLittleEndian(bytes, wav.GetSize(), 4);
    bytes.append(reinterpret_cast<const char*>(wav.GetData()), wav.GetSize());
    std::ofstream file(outPath, std::ios::binary | std::ios::trunc);
    if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        err << "gxsound: cannot write " << outPath << "\n";
        return 1;
    }
    return 0;
}

int Play(const std::u16string& path, std::ostream& out, std::ostream& err)
{
    const bool device = GxSoundInitialize();
    out << (device ? "playing on the audio device\n" : "no audio device: playing silently\n");
    if (!GxSoundPlay(0, path, 0, 0, 0, 0, 0, 0)) {
        GxSoundShutdown();
        err << "gxsound: cannot play " << GxUtf16ToUtf8(path) << "\n";
        return 1;
    }
    while (GxSoundIsPlaying(0)) {
        GxSoundUpdate();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    GxSoundShutdown();
    return 0;
}

int RunCommand(const std::string& command, size_t count, const std::vector<std::string>& args, size_t next,
               std::ostream& out, std::ostream& err)
{
    const std::u16string file = count > 1 ? GxUtf8ToUtf16(args[next + 1]) : u"";
    if (command == "info" && count == 2) {
        return Info(file, out, err);
    }
    if (command == "decode" && count == 3) {
        return Decode(file, args[next + 2], err);
    }
    if (command == "play" && count == 2) {
        return Play(file, out, err);
    }
    err << "usage: gxsound [--game DIR] info FILE | decode FILE OUT.wav | play FILE\n";
    return 2;
}

}  // namespace

int GxSoundToolRun(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    size_t next = 0;
    if (args.size() >= 2 && args[0] == "--game") {
        if (!GxPlatformSetCurrentDirectory(GxUtf8ToUtf16(args[1]))) {
            err << "gxsound: cannot enter the game folder " << args[1] << "\n";
            return 1;
        }
        GxFileAddPackFile(u"system.gxp");
        next = 2;
    }
    const size_t count = args.size() - next;
    const std::string command = count > 0 ? args[next] : "";
    FirstError firstError;
    const int status = RunCommand(command, count, args, next, out, err);
    if (status == 0 && !firstError.GetText().empty()) {
        err << "gxsound: " << firstError.GetText() << "\n";
        return 1;
    }
    return status;
}
