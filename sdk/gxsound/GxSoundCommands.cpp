/*
 * Runs gxsound's info, decode and play commands on a sound found through the engine's file layer.
 * GxSoundToolRun first lets EnterGame consume a leading --game DIR, which changes the current
 * directory and adds that folder's system.gxp. It then runs RunCommand while a FirstError listener
 * records the engine's first error log. A command that succeeds but logged an error is turned into
 * a failure. RunCommand validates the command line, resolves and checks the file, then dispatches
 * to Info, Decode or Play.
 */
#include "GxSoundCommands.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>

#include "GxToolCommandLine.h"
#include "GxToolPaths.h"
#include "base/GxLog.h"
#include "base/GxString.h"
#include "data/GxFile.h"
#include "platform/GxPlatformFile.h"
#include "sound/GxSoundLoaderAcm.h"
#include "sound/GxSoundLoaderFactory.h"
#include "sound/GxSoundSystem.h"
#include "sound/GxWavData.h"

namespace {

constexpr const char* kUsage =
    "usage: gxsound [--game DIR] info FILE\n"
    "       gxsound [--game DIR] decode FILE OUT.wav\n"
    "       gxsound [--game DIR] play FILE\n"
    "  FILE is found like the engine finds it; --game DIR first enters DIR and opens its system.gxp\n";

// A sound named on the command line: as the user wrote it, and as the file
// layer finds it.
struct SoundFile {
    // given is used in every message, and path is what the file layer opens.
    std::string given;
    std::u16string path;
};

// Keeps the first error line the engine logs while a command runs: a file the
// loaders complain about (damaged data decoded only in part) is a failure.
class FirstError : public GxDebugListenerBase {
public:
    void OnDebugText(const std::u16string& text, int level) override
    {
        // Only level-1 text counts, and only the first such text. Trailing CR and LF are cut, so
        // "bad data\r\n" keeps "bad data". Text made only of line breaks trims to empty and leaves
        // room for a later error.
        if (level == 1 && m_Text.empty()) {
            m_Text = GxUtf16ToUtf8(text.substr(0, text.find_last_not_of(u"\r\n") + 1));
        }
    }
    const std::string& GetText() const { return m_Text; }

private:
    std::string m_Text;
    // The session is the last member, so it is built after m_Text and destroyed before it.
    GxLogSession m_Session{nullptr, this};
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
    // Any other loader type, known or not, prints as "memory".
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
    // A PCM WAV drops the ACM loader and is reopened through the factory, and the ACM loader is
    // released first.
    if (acm->GetSourceFormat().formatTag != kGxWaveFormatPcm) {
        return acm;
    }
    acm.reset();
    return GxOpenSoundLoader(path);
}

int CannotLoad(const SoundFile& file, const GxToolCommandLine& tool)
{
    return tool.Fail(file.given + ": not a sound file the engine can load");
}

int Info(const SoundFile& file, const GxToolCommandLine& tool)
{
    const auto loader = OpenForInfo(file.path);
    if (!loader) {
        return CannotLoad(file, tool);
    }
    const GxSoundFormat f = loader->GetFormat();
    tool.Out() << "loader: " << LoaderName(loader->GetType()) << "\n"
        << "format: " << f.channels << " ch, " << f.samplesPerSec << " Hz, " << f.bitsPerSample << " bit, block "
        << f.blockAlign << "\n"
        << "length: " << loader->GetLength() << " frames, " << loader->GetLengthMs() << " ms, "
        << loader->GetDataSize() << " bytes\n"
        << "loop: " << loader->GetLoopPosition() << " to " << loader->GetLoopEnd() << "\n";
    return 0;
}

// Writes the low size bytes, least significant first: 0x1234 with size 2 gives 0x34 0x12.
void PutLittleEndian(std::string& bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

int Decode(const SoundFile& file, const std::string& outPath, const GxToolCommandLine& tool)
{
    GxWavData wav;
    if (!wav.Load(file.path)) {
        return CannotLoad(file, tool);
    }
    const GxSoundFormat f = wav.GetFormat();
    std::string bytes = "RIFF";
    // The RIFF size counts 36 header bytes after it: "WAVE", 8 for the fmt chunk header, 16 of fmt
    // body and 8 for the data chunk header.
    PutLittleEndian(bytes, 36 + wav.GetSize(), 4);
    bytes += "WAVEfmt ";
    // The six fields below fill exactly those 16 bytes: 2+2+4+4+2+2.
    PutLittleEndian(bytes, 16, 4);
    for (const auto& [value, size] : {std::pair<uint32_t, int>{f.formatTag, 2}, {f.channels, 2}, {f.samplesPerSec, 4},
                                      {f.avgBytesPerSec, 4}, {f.blockAlign, 2}, {f.bitsPerSample, 2}}) {
        PutLittleEndian(bytes, value, size);
    }
    bytes += "data";
    PutLittleEndian(bytes, wav.GetSize(), 4);
    bytes.append(reinterpret_cast<const char*>(wav.GetData()), wav.GetSize());
    std::ofstream output(outPath, std::ios::binary | std::ios::trunc);
    if (!output.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        return tool.Fail("cannot write " + outPath);
    }
    return kGxToolSucceeded;
}

// Plays on the current sound system (main's) and shuts it down again, so
// nothing streams from the files once the command is over.
int Play(const SoundFile& file, const GxToolCommandLine& tool)
{
    GxSoundSystem* sound = GxCurrentInstance<GxSoundSystem>::Get();
    if (!sound) {
        return tool.Fail("no sound system to play on");
    }
    // Start's result only chooses the message, and playback goes ahead without a device.
    const bool device = sound->Start();
    tool.Out() << (device ? "playing on the audio device\n" : "no audio device: playing silently\n");
    if (!sound->Play(0, file.path, 0, 0, 0, 0, 0, 0)) {
        sound->Shutdown();
        return CannotLoad(file, tool);
    }
    // Update runs every 20 ms, and the loop ends only when IsPlaying(0) reports false.
    while (sound->IsPlaying(0)) {
        sound->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The system is shut down on both the success and the failure path.
    sound->Shutdown();
    return 0;
}

// Why the file cannot be opened at all, or empty; a pack entry needs no
// further look.
std::string FileProblem(const SoundFile& file)
{
    // A packed entry need not exist on disk under the given name, so the disk check is skipped for
    // it.
    return GxFileExists(file.path) == kGxFilePacked ? std::string() : GxToolFileProblem(file.given);
}

// args: COMMAND FILE [OUT.wav]
int RunCommand(const std::vector<std::string>& args, const GxToolCommandLine& tool)
{
    if (const std::string* option = GxToolCommandLine::FindUnknownOption(args)) {
        return tool.UsageError("unknown option " + *option);
    }
    const std::string command = args.empty() ? "" : args[0];
    // decode wants 3 arguments, info and play want 2, and 0 marks an unknown or missing command.
    const size_t wanted = command == "decode" ? 3 : command == "info" || command == "play" ? 2 : 0;
    if (wanted == 0) {
        return tool.UsageError(command.empty() ? "no command given" : "unknown command " + command);
    }
    if (args.size() != wanted) {
        return tool.UsageError(command + (wanted == 3 ? " needs FILE and OUT.wav" : " needs FILE"));
    }
    // The file is resolved after EnterGame, so a relative name is looked up from the game folder.
    const SoundFile file{args[1], GxToolFileLayerPath(args[1])};
    if (const std::string problem = FileProblem(file); !problem.empty()) {
        return tool.Fail(problem);
    }
    if (command == "info") {
        return Info(file, tool);
    }
    return command == "decode" ? Decode(file, args[2], tool) : Play(file, tool);
}

// Enters the game folder of a leading --game DIR and drops the option; the
// exit status when the folder cannot be used.
std::optional<int> EnterGame(std::vector<std::string>& args, const GxToolCommandLine& tool)
{
    // --game counts only in first place; anywhere else the unknown-option check rejects it.
    if (args.empty() || args[0] != "--game") {
        return std::nullopt;
    }
    if (args.size() < 2) {
        return tool.UsageError("--game needs DIR");
    }
    const std::string problem = GxToolFolderProblem(args[1]);
    if (!problem.empty() || !GxPlatformSetCurrentDirectory(GxUtf8ToUtf16(args[1]))) {
        return tool.Fail(problem.empty() ? "cannot enter the game folder " + args[1] : problem);
    }
    // system.gxp is added only after the folder has been entered, so the name is resolved there.
    GxFileAddPackFile(u"system.gxp");
    // Both words are dropped, so RunCommand sees the command first.
    args.erase(args.begin(), args.begin() + 2);
    return std::nullopt;
}

}  // namespace

int GxSoundToolRun(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const GxToolCommandLine tool("gxsound", kUsage, out, err);
    return tool.Run(args, [&] {
        std::vector<std::string> rest = args;
        if (const std::optional<int> failed = EnterGame(rest, tool)) {
            return *failed;
        }
        // The listener starts after EnterGame, so logs from entering the folder do not count.
        FirstError firstError;
        const int status = RunCommand(rest, tool);
        // Only a success is overridden; a command that already failed keeps its own message.
        if (status == kGxToolSucceeded && !firstError.GetText().empty()) {
            return tool.Fail(firstError.GetText());
        }
        return status;
    });
}
