#include "game/GxGameDataFile.h"

#include <array>
#include <memory>

#include "base/GxLocalTime.h"
#include "base/GxLog.h"
#include "data/GxBinBuffer.h"
#include "data/GxBrokenFile.h"
#include "data/GxContentBinaryWriter.h"
#include "data/GxContentCheck.h"
#include "data/GxContentFileWrite.h"
#include "data/GxContentReaderBase.h"
#include "data/GxPlayerFileLoad.h"
#include "data/GxSaveFileTags.h"
#include "data/GxSystemConfig.h"
#include "data/GxUserState.h"
#include "game/GxAdventureScene.h"
#include "game/GxAvgMainNames.h"
#include "game/GxGame.h"
#include "game/GxGameReset.h"
#include "platform/GxPlatformFile.h"
#include "scene/GxTaskLayer.h"
#include "script/GxOvinRuntime.h"
#include "script/GxOvinScope.h"
#include "sound/GxGameSound.h"
#include "sound/GxSound.h"

namespace {

using namespace GxAvgMainNames;

constexpr std::array<std::u16string_view, 6> kSceneLayers = {kVisual,     kBGLayer,     kBGWLayer,
                                                             kMovieLayer, kGlobalFlash, kGlobalFade};
constexpr std::array<std::u16string_view, 3> kWindows = {kMesWin, kNameWin, kNameImage};
constexpr int kMusicChannels[] = {0, 1};
constexpr int kAmbientChannel = 2;
constexpr int kFirstEffectChannel = 4;

// A record of a sound that no longer plays would start it again on load;
// the file gets the records without them, the live game keeps its own.
void ClearRecordsOfSilentChannels(GxUserData& data)
{
    if (!GxSoundIsPlaying(kMusicChannels[0]) && !GxSoundIsPlaying(kMusicChannels[1])) {
        data.ClearSoundRecord(GxSoundRecordKind::Music);
    }
    if (!GxSoundIsPlaying(kAmbientChannel)) {
        data.ClearSoundRecord(GxSoundRecordKind::Ambient);
    }
    for (int slot = 0; slot < GxUserData::kEffectSlots; ++slot) {
        if (!GxSoundIsPlaying(kFirstEffectChannel + slot)) {
            data.ClearSoundRecord(GxSoundRecordKind::Effect, slot);
        }
    }
}

bool WriteScript(GxOvinRuntime& runtime, GxContentWriterBase& writer)
{
    return runtime.GetOvin().SaveVariables(writer, FILTER_INGAME) &&
           runtime.GetMainWorker().SaveVariables(writer, FILTER_INGAME) && runtime.GetMainWorker().SaveState(writer);
}

// A scene task the file needs is missing or did not write itself.
bool ReportUnsaved(std::u16string_view name, int index = -1)
{
    if (index < 0) {
        ErrorLog(u"セーブデータに %s を書き込めませんでした\n", name);
    } else {
        ErrorLog(u"セーブデータに %s %d を書き込めませんでした\n", name, index);
    }
    return false;
}

// The choice buttons a file holds: one per choice of the game, or none when
// the game has no button module, since the choices' texts and state are in
// the game data and a button-less game shows none anyway.
uint32_t SavedChoiceButtons(const GxAdventureScene& scene, int choiceCount)
{
    return scene.ChoiceButton(1) ? static_cast<uint32_t>(choiceCount) : 0;
}

bool WriteScene(const GxAdventureScene& scene, GxContentWriterBase& writer, int choiceCount)
{
    for (std::u16string_view name : kSceneLayers) {
        GxTaskLayer* layer = scene.SceneLayer(name);
        if (!layer || !layer->Save(writer)) {
            return ReportUnsaved(name);
        }
    }
    writer.ListBegin("StandLayers", "", 0);
    for (GxTaskLayer* layer : scene.StandLayers()) {
        writer.TreeStratumBegin();
        writer.WriteString("LayerName", layer->GetTaskLocalName());
        layer->Save(writer);
        writer.TreeStratumEnd();
    }
    writer.ListEnd();
    for (std::u16string_view name : kWindows) {
        GxTaskBase* window = scene.SceneWindow(name);
        if (!window || !window->Save(writer)) {
            return ReportUnsaved(name);
        }
    }
    const uint32_t buttons = SavedChoiceButtons(scene, choiceCount);
    writer.ListBegin("SelectButtons", "", buttons);
    for (int index = 1; index <= static_cast<int>(buttons); ++index) {
        GxTaskBase* button = scene.ChoiceButton(index);
        writer.ItemBegin();
        if (!button || !button->Save(writer)) {
            return ReportUnsaved(kSelectButton, index);
        }
        writer.ItemEnd();
    }
    writer.ListEnd();
    return writer.GetErrorCount() == 0;
}

// A reader past the header, when the header is a saved game's of the
// version this engine writes.
std::unique_ptr<GxContentReaderBase> OpenGameData(const GxBinBuffer& file)
{
    uint32_t version = 0;
    std::unique_ptr<GxContentReaderBase> reader = GxOpenPlayerContent(file, kGxGameDataHeader, &version);
    return reader && version == kGxGameDataVersion ? std::move(reader) : nullptr;
}

struct LoadTargets {
    GxUserState& state;
    GxOvinRuntime& runtime;
    GxAdventureScene& scene;
};

// Everything up to the scene, read into copies: what the live game would
// take in, without taking it. The scene's own sections are covered by the
// shape check and the closing list.
bool DryRun(const LoadTargets& targets, const GxBinBuffer& file, std::u16string& reason)
{
    std::unique_ptr<GxContentReaderBase> reader = OpenGameData(file);
    if (!reader) {
        reason = u"not a saved game of this version (header)";
        return false;
    }
    GxUserData data(targets.state.data.ChoiceCount());
    GxOvinVariableTable externs(targets.runtime.GetOvin().GetExternVariables());
    GxOvinWorker worker(&targets.runtime.GetOvin(), u"MAIN_WORKER");
    const bool read = data.ReadSummaryAndState(*reader) && externs.LoadContent(*reader, FILTER_INGAME) &&
                      worker.ReplaceVariables(*reader, FILTER_INGAME) && worker.LoadState(*reader) &&
                      data.ReadSoundRecords(*reader);
    if (!read || reader->GetErrorCount() != 0) {
        reason = u"the game data or the script state cannot be read";
        return false;
    }
    GxContentOutline outline;
    if (!GxCheckContentShape(*reader, outline, reason)) {
        return false;
    }
    // A file of a game without buttons holds none; any other file holds
    // them all. (Accepting an empty list from every game would let a file
    // cut after an earlier, empty list through.)
    const uint32_t buttons = SavedChoiceButtons(targets.scene, data.ChoiceCount());
    const bool buttonsKnown = !outline.topLevelListCounts.empty() &&
                              (outline.topLevelListCounts.back() == static_cast<uint32_t>(data.ChoiceCount()) ||
                               outline.topLevelListCounts.back() == buttons);
    if (!outline.endsWithList || !buttonsKnown) {
        reason = u"the file ends before the choice buttons";
        return false;
    }
    return true;
}

bool ReadStandLayers(const GxAdventureScene& scene, GxContentReaderBase& reader)
{
    uint32_t count = 0;
    if (!reader.ListBegin("StandLayers", count)) {
        return false;
    }
    while (reader.PeekValueType() == VALTYPE_TreeStratumBegin) {
        reader.TreeStratumBegin();
        const std::u16string name = reader.ReadWideString("LayerName");
        GxTaskLayer* layer = scene.FindStandLayer(name);
        // A character the table no longer has: its picture is dropped.
        const bool read = layer ? layer->Load(reader) && reader.TreeStratumEnd() : GxSkipRestOfStratum(reader);
        if (!read) {
            return false;
        }
    }
    return reader.ListEnd();
}

// A game without a button module takes a file with buttons (made before the
// module was removed) by passing them over.
bool ReadChoiceButtons(const GxAdventureScene& scene, GxContentReaderBase& reader, int choiceCount)
{
    uint32_t count = 0;
    const uint32_t buttons = SavedChoiceButtons(scene, choiceCount);
    if (!reader.ListBegin("SelectButtons", count) || (static_cast<int>(count) != choiceCount && count != buttons)) {
        return false;
    }
    if (count != 0 && !scene.ChoiceButton(1)) {
        return GxSkipRestOfList(reader);
    }
    for (int index = 1; index <= static_cast<int>(count); ++index) {
        GxTaskBase* button = scene.ChoiceButton(index);
        reader.ItemBegin();
        if (!button || !button->Load(reader)) {
            return false;
        }
        reader.ItemEnd();
    }
    return reader.ListEnd();
}

bool ReadScene(const GxAdventureScene& scene, GxContentReaderBase& reader, int choiceCount)
{
    for (std::u16string_view name : kSceneLayers) {
        GxTaskLayer* layer = scene.SceneLayer(name);
        if (!layer || !layer->Load(reader)) {
            return false;
        }
    }
    if (!ReadStandLayers(scene, reader)) {
        return false;
    }
    for (std::u16string_view name : kWindows) {
        GxTaskBase* window = scene.SceneWindow(name);
        if (!window || !window->Load(reader)) {
            return false;
        }
    }
    return ReadChoiceButtons(scene, reader, choiceCount) && reader.GetErrorCount() == 0;
}

// The full load into the live game, which starts clean.
bool Apply(GxGame& game, const LoadTargets& targets, const GxBinBuffer& file)
{
    GxResetGameState(game, true);
    std::unique_ptr<GxContentReaderBase> reader = OpenGameData(file);
    GxUserData& data = targets.state.data;
    GxOvinWorkerEx& worker = targets.runtime.GetMainWorker();
    const bool read = reader && data.ReadSummaryAndState(*reader) &&
                      targets.runtime.GetOvin().ReplaceVariables(*reader, FILTER_INGAME) &&
                      worker.ReplaceVariables(*reader, FILTER_INGAME) && worker.LoadState(*reader) &&
                      data.ReadSoundRecords(*reader);
    if (!read) {
        return false;
    }
    GxGameSoundRestoreRecords(data);
    return ReadScene(targets.scene, *reader, data.ChoiceCount());
}

bool CopyToBuffer(const uint8_t* bytes, size_t size, GxBinBuffer& buffer)
{
    if (size == 0 || size > UINT32_MAX) {
        return false;
    }
    std::copy(bytes, bytes + size, buffer.AllocateForOverwrite(static_cast<uint32_t>(size)));
    return true;
}

} // namespace

bool GxWriteGameData(const GxGame& game, GxContentWriterBase& writer, const std::tm& saveTime)
{
    const GxAdventureScene* scene = game.Scene();
    if (!scene) {
        return false;
    }
    GxUserData data = game.Data();
    data.m_SaveTime = GxFormatSaveTime(saveTime);
    ClearRecordsOfSilentChannels(data);
    const bool binary = dynamic_cast<GxContentBinaryWriter*>(&writer) != nullptr;
    return writer.WriteHeader(binary ? kGxGameDataBinaryTag : kGxGameDataTextTag, kGxGameDataVersion) &&
           data.WriteSummaryAndState(writer) && WriteScript(game.Script(), writer) && data.WriteSoundRecords(writer) &&
           WriteScene(*scene, writer, data.ChoiceCount());
}

bool GxSaveGameData(const GxGame& game, std::u16string_view path, GxKeepPrevious keep)
{
    const std::tm now = GxLocalTimeNow();
    return GxWriteContentFile(
        path, true, [&](GxContentWriterBase& writer) { return GxWriteGameData(game, writer, now); }, keep);
}

bool GxRestoreGameData(GxGame& game, const uint8_t* bytes, size_t size, std::u16string& reason)
{
    GxUserState* state = &game.State();
    GxAdventureScene* scene = game.Scene();
    if (!scene) {
        reason = u"no game is running to load into";
        return false;
    }
    GxBinBuffer file;
    if (!CopyToBuffer(bytes, size, file)) {
        reason = u"the file is empty";
        return false;
    }
    const LoadTargets targets{*state, game.Script(), *scene};
    if (!DryRun(targets, file, reason)) {
        return false;
    }
    // A fault the checks could not see still must not strand the player:
    // the game as it was goes back in.
    std::vector<uint8_t> before;
    const bool kept = GxWriteContentBytes(
        true, [&](GxContentWriterBase& writer) { return GxWriteGameData(game, writer, GxLocalTimeNow()); }, before);
    if (Apply(game, targets, file)) {
        return true;
    }
    reason = u"a section of the scene cannot be read";
    GxBinBuffer previous;
    if (kept && CopyToBuffer(before.data(), before.size(), previous)) {
        Apply(game, targets, previous);
    }
    return false;
}

bool GxLoadGameData(GxGame& game, std::u16string_view path, std::u16string& reason)
{
    GxBinBuffer file;
    const GxPlayerFileFault fault = GxLoadPlayerFile(path, kGxGameDataHeader, file);
    if (fault == GxPlayerFileFault::None) {
        return GxRestoreGameData(game, file.GetData(), file.GetSize(), reason);
    }
    reason = GxDescribePlayerFileFault(fault);
    // Damaged bytes go out of the way, so the next save cannot be mistaken
    // for them and they stay for rescue.
    if (GxIsDamage(fault)) {
        const std::u16string kept = GxKeepBrokenFileAside(path, GxLocalTimeNow());
        reason += kept.empty() ? u"; it could not be set aside" : u"; set aside as " + kept;
    }
    return false;
}

std::u16string GxQuickSaveToLoad(std::u16string_view saveFolder)
{
    const std::u16string newest = std::u16string(saveFolder) + std::u16string(GxSystemConfig::kQuickSaveFileName);
    if (GxPlatformResolveExisting(newest)) {
        return newest;
    }
    const std::u16string previous = newest + std::u16string(kGxPreviousSuffix);
    return GxPlatformIsFile(previous) ? previous : std::u16string();
}
