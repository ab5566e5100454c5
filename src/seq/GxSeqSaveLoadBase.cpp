/*
 * Holds what the save and load screens share. The constructor builds a root folder, a UI folder
 * filled from the layout database and a background layer, each named with the sequence name as a
 * suffix. On start and on each page change, RefreshPage clears the eight slots and re-reads each
 * slot's thumbnail and summary from the save folder. DrawSlots paints them through the render
 * entry collected each frame. A press goes to the base's dialog handling first, then to the
 * subclass's HandlePress, which relies on HandleCommonPress and HandlePlatePress.
 */
#include "seq/GxSeqSaveLoadBase.h"

#include "base/GxFormat.h"
#include "base/GxLog.h"
#include "data/GxBinBuffer.h"
#include "data/GxPlayerFileLoad.h"
#include "data/GxSaveSlotFiles.h"
#include "data/GxSystemConfig.h"
#include "data/GxUserState.h"
#include "game/GxGame.h"
#include "gfx/GxDraw.h"
#include "gfx/GxFonts.h"
#include "gfx/GxGraphics.h"
#include "gfx/GxImageInfo.h"
#include "gfx/GxTextDraw.h"
#include "platform/GxPlatformFile.h"
#include "scene/GxNcImageSetPool.h"
#include "scene/GxNcSceneContent.h"
#include "scene/GxTaskLayer.h"
#include "seq/GxSeqSystem.h"
#include "seq/GxSystemSound.h"
#include "seq/GxTaskControl.h"
#include "task/GxTaskManage.h"
#include "ui/GxTaskUIBase.h"

namespace {

constexpr std::u16string_view kImageSet = u"uigis/ui_saveload.gis";
constexpr float kBGLayerZ = -10.0f;
// The slots are collected into draw layer 5 with sort key 13000 and draw code 2, and Draw
// recognises that code.
constexpr int kSlotDrawLayer = 5;
constexpr float kSlotSortKey = 13000.0f;
constexpr int kSlotDrawCode = 2;
constexpr int kSortedInsert = 3;
constexpr int kSlotFontMap = 1;
constexpr int kBlendAlpha = 2;
constexpr GxColor kTextColor = 0xFFFFFFFF;
constexpr float kTextLeft = 152.0f;
constexpr float kFirstLineTop = 4.0f;
constexpr float kSecondLineTop = 34.0f;
constexpr float kShadowOffset = 2.0f;

// The shadow is drawn first, two pixels right and down, so the white text lands on top of it.
void DrawShadowedLine(GxGDIFontMap& font, std::u16string_view text, float x, float y)
{
    DrawGlyphText(font, text, x + kShadowOffset, y + kShadowOffset, 1.0f, 1.0f, GxSystemConfig::kShadowColor, 0,
                  kBlendAlpha);
    DrawGlyphText(font, text, x, y, 1.0f, 1.0f, kTextColor, 0, kBlendAlpha);
}

void DrawPicture(const GxTexture& texture, float x, float y, float width, float height)
{
    const GxVector2 corners[4] = {{x, y}, {x, y + height}, {x + width, y + height}, {x + width, y}};
    const GxColor white[4] = {kTextColor, kTextColor, kTextColor, kTextColor};
    const GxColor none[4] = {};
    // The uv rectangle runs from 0 to the texture coordinates of the image's own width and height.
    const GxFRect uv{0, 0, texture.GetU(static_cast<float>(texture.GetImageWidth())),
                     texture.GetV(static_cast<float>(texture.GetImageHeight()))};
    DrawQuad(&texture, corners, uv, white, none, kBlendAlpha);
}

// The screen's thumbnail size: an eighth of the screen mode, as they are written.
GxImageInfo ThumbnailSize()
{
    // Integer division drops any remainder; a 1280×720 mode gives 160×90.
    const GxPresentParameters pp = GxGraphics::GetPresentParameters(GxGraphics::GetScreenMode());
    return GxImageInfo{static_cast<uint32_t>(pp.width / 8), static_cast<uint32_t>(pp.height / 8), 0};
}

// A thumbnail is shown only when it is a regular file its sidecar (when it
// has one) agrees with, and no larger than the thumbnails the game writes:
// a damaged or foreign picture leaves the slot without one, and the screen
// never decodes a picture of any size a file claims.
bool IsShowableThumbnail(std::u16string_view path)
{
    GxBinBuffer bytes;
    const GxPlayerFileFault fault = GxLoadPlayerBytes(path, bytes);
    // A missing file is the ordinary empty slot and is not logged; every other fault is logged
    // with its description.
    if (fault == GxPlayerFileFault::Missing) {
        return false;
    }
    std::u16string_view reason = GxDescribePlayerFileFault(fault);
    GxImageInfo info;
    const GxImageInfo largest = ThumbnailSize();
    if (fault == GxPlayerFileFault::None) {
        if (!GetInfoFromMemory(bytes.GetData(), bytes.GetSize(), info)) {
            reason = u"not a picture";
        } else if (info.width == 0 || info.height == 0 || info.width > largest.width || info.height > largest.height) {
            reason = u"larger than a thumbnail";
        } else {
            return true;
        }
    }
    ErrorLog(u"サムネイルを読み込めませんでした(%s): %s\n", path, reason);
    return false;
}

} // namespace

GxSeqSaveLoadBase::GxSeqSaveLoadBase(GxTaskBase* parent, std::u16string_view name, GxGame& game,
                                     std::u16string_view background, bool loading)
    : GxSeqTransitBase(parent, name, game), m_Background(background), m_Loading(loading)
{
    SetAcceptUIEvents(true);
    // Every name carries ':' and the sequence name, so the save and load screens built from one
    // layout get distinct folders; Widget finds the UI folder again through m_UIName.
    const std::u16string suffix = std::u16string(u":").append(name);
    auto* root = new GxTaskFolder(this, u"$ROOT" + suffix);
    m_UIName = u"$UI" + suffix;
    new GxTaskFolder(root, m_UIName);
    m_BGLayer = new GxTaskLayer(root, u"$BGLAYER" + suffix);
    m_BGLayer->SetOrderZ(kBGLayerZ);
    GxTaskControl::CreateUIFromDBUILayout(m_UIName, *this);
}

void GxSeqSaveLoadBase::OnSequenceStart()
{
    m_BGLayer->SetPictureContent(m_Background, 0);
    // The image set is added on each start and released in OnSequenceEnd, so the two calls stay
    // paired.
    Game().SceneContent().ImageSetPool().Add(kImageSet);
    // No slot is selected until a plate is pressed. The page comes from the settings, so the
    // screen reopens on the page shown last.
    m_SelectedSlot = -1;
    RefreshPage();
}

void GxSeqSaveLoadBase::OnSequenceEnd()
{
    GxSeqTransitBase::OnSequenceEnd();
    m_BGLayer->ResetLayer();
    Game().SceneContent().ImageSetPool().Release(kImageSet);
}

int GxSeqSaveLoadBase::Update(int step, int64_t elapsedUs)
{
    GxSeqTransitBase::Update(step, elapsedUs);
    ++m_UpdateCount;
    return 0;
}

int GxSeqSaveLoadBase::CollectRender(int step, int64_t elapsedUs)
{
    GxSeqTransitBase::CollectRender(step, elapsedUs);
    // Draw gets kSlotDrawCode back through this entry and calls DrawSlots; any other code goes to
    // the base.
    GetManage()->AddRender(kSlotDrawLayer, this, kSortedInsert, kSlotSortKey, kSlotDrawCode);
    return 0;
}

int GxSeqSaveLoadBase::Draw(int drawCode, int layer)
{
    if (drawCode == kSlotDrawCode) {
        DrawSlots();
        return 0;
    }
    return GxSeqTransitBase::Draw(drawCode, layer);
}

int GxSeqSaveLoadBase::OnRButtonDown(const GxMousePos&, uint32_t, bool)
{
    // A right click presses the back button, but only when CanWidgetReact allows that button to
    // react.
    GxTaskUIBase* back = Widget(u"btn_back");
    if (back && CanWidgetReact(*back)) {
        back->SendEvent(1);
    }
    return 0;
}

int GxSeqSaveLoadBase::OnUIPress(GxTaskBase* sender, const GxUIEvent& event)
{
    // The base sees the press first; a nonzero answer there ends it.
    if (GxSeqTransitBase::OnUIPress(sender, event) != 0) {
        return 1;
    }
    const auto* widget = dynamic_cast<const GxTaskUIBase*>(sender);
    return widget && HandlePress(*widget) ? 1 : 0;
}

void GxSeqSaveLoadBase::PlayButtonSound(const GxTaskUIBase& widget) const
{
    if (widget.HasKind(GxTaskKind::kButton)) {
        GxPlaySystemSound(GetManage()->GetSystemConfig(), Game().State().config, kGxSoundPress);
    }
}

int GxSeqSaveLoadBase::CurrentPage() const
{
    return Settings().m_GameDataPage;
}

GxTaskUIBase* GxSeqSaveLoadBase::Widget(std::u16string_view localName, int index) const
{
    // Both folder and widget are looked up by name on each call; the result is null when either is
    // absent.
    auto* folder = dynamic_cast<GxTaskFolder*>(GetManage()->FindTask(m_UIName));
    return folder ? dynamic_cast<GxTaskUIBase*>(folder->FindTaskLocal(localName, index)) : nullptr;
}

const std::u16string& GxSeqSaveLoadBase::SaveFolder() const
{
    return Game().State().saveFolder;
}

GxUserConfig& GxSeqSaveLoadBase::Settings() const
{
    return Game().State().config;
}

GxSeqSystem* GxSeqSaveLoadBase::System() const
{
    return GxFindSeqSystem(*GetManage());
}

bool GxSeqSaveLoadBase::HasThumbnail(int position) const
{
    return m_SlotTextures[position].GetType() != OBJTYPE_NONE;
}

void GxSeqSaveLoadBase::RefreshPage()
{
    const int page = CurrentPage();
    // The page buttons are b01 to b10; the button for the zero-based page is checked, so page 2
    // checks b03.
    for (int k = 1; k <= kPages; ++k) {
        if (GxTaskUIBase* button = Widget(GxFormatText(u"b%02d", k))) {
            button->SetChecked(k - 1 == page);
        }
    }
    ClearSlots();
    for (int position = 0; position < kSlotsPerPage; ++position) {
        // Slot numbers start at 1: position 3 on page 2 reads slot 2*8+3+1 = 20.
        ReadSlot(position, page * kSlotsPerPage + position + 1);
    }
    PlaceNewMarker();
}

void GxSeqSaveLoadBase::ClearSlots()
{
    for (int position = 0; position < kSlotsPerPage; ++position) {
        m_SlotTextures[position].ReleaseAll();
        m_Summaries[position] = GameDataSummary{};
        m_Refused[position] = false;
        // Plates are disabled only on the load screen, where ReadSlot enables those whose slot
        // holds something.
        GxTaskUIBase* plate = m_Loading ? Widget(u"btn_fileplate", position) : nullptr;
        if (plate) {
            plate->SetEnabled(false);
        }
    }
}

void GxSeqSaveLoadBase::ReadSlot(int position, int slot)
{
    const std::u16string& folder = SaveFolder();
    if (folder.empty()) {
        return;
    }
    const std::u16string thumbnail = folder + GxThumbnailFileName(slot);
    // Only a file that passes IsShowableThumbnail reaches CreateFromFile; ClearSlots has already
    // released every texture.
    if (IsShowableThumbnail(thumbnail)) {
        m_SlotTextures[position].CreateFromFile(thumbnail, 0, 1, 0, false);
    }
    const std::u16string gameData = folder + GxGameDataFileName(slot);
    // Whatever stands in a slot's place is offered, so that a folder or a
    // damaged file there is reported when the player picks it, not passed
    // over as an empty slot.
    if (GxPlatformResolveExisting(gameData)) {
        ReadGameDataSummary(gameData, m_Summaries[position]);
        // A file whose summary reports m_Exists false is marked refused, and it is drawn as
        // unreadable rather than empty.
        m_Refused[position] = !m_Summaries[position].m_Exists;
        if (GxTaskUIBase* plate = m_Loading ? Widget(u"btn_fileplate", position) : nullptr) {
            plate->SetEnabled(true);
        }
    } else if (m_Loading && Settings().m_LastGameDataFileNum == slot) {
        Settings().m_LastGameDataFileNum = -1;
    }
}

void GxSeqSaveLoadBase::PlaceNewMarker()
{
    GxTaskUIBase* marker = Widget(u"tip_new");
    if (!marker) {
        return;
    }
    // Slot 20 gives last 19, page 19/8 = 2 and position 19%8 = 3. A stored -1 or 0 gives a
    // negative last, and that check comes first in the condition, so m_Summaries is never indexed
    // with a negative position.
    const int last = Settings().m_LastGameDataFileNum - 1;
    const int position = last % kSlotsPerPage;
    if (last < 0 || last / kSlotsPerPage != CurrentPage() || !m_Summaries[position].m_Exists) {
        marker->Hide();
        return;
    }
    // Positions 0–3 form the left column and 4–7 the right one; the marker sits 394 pixels right
    // of and 1 below the slot's corner from SlotX and SlotY.
    marker->SetPos(static_cast<float>((position / 4) * 484 + 446), static_cast<float>((position % 4) * 131 + 151),
                   marker->GetPos().z);
    marker->Show();
}

void GxSeqSaveLoadBase::DrawSlots()
{
    const GxImageInfo thumbnail = ThumbnailSize();
    const auto thumbWidth = static_cast<float>(thumbnail.width);
    const auto thumbHeight = static_cast<float>(thumbnail.height);
    GxGDIFontMap* font = GxGetGDIFontMap(kSlotFontMap);
    const int page = CurrentPage();
    for (int position = 0; position < kSlotsPerPage; ++position) {
        const auto x = static_cast<float>(SlotX(position));
        const auto y = static_cast<float>(SlotY(position));
        const int slot = page * kSlotsPerPage + position + 1;
        if (HasThumbnail(position)) {
            DrawPicture(m_SlotTextures[position], x, y, thumbWidth, thumbHeight);
        }
        if (!font) {
            continue;
        }
        const GameDataSummary& summary = m_Summaries[position];
        // The first line is the save time, an unreadable notice or an empty notice, each followed
        // by the zero-padded slot number.
        const std::u16string first = summary.m_Exists     ? GxFormatText(u"%s    No.%03d", summary.m_SaveTime, slot)
                                     : m_Refused[position] ? GxFormatText(u"データを読み込めません    No.%03d", slot)
                                                           : GxFormatText(u"データがありません    No.%03d", slot);
        DrawShadowedLine(*font, first, x + kTextLeft, y + kFirstLineTop);
        DrawShadowedLine(*font, summary.m_GameDataTitle, x + kTextLeft, y + kSecondLineTop);
    }
}

bool GxSeqSaveLoadBase::HandleCommonPress(const GxTaskUIBase& widget)
{
    const std::u16string& name = widget.GetTaskLocalName();
    // b05 selects zero-based page 4; b00 and any number outside 1..kPages fall through to the
    // other checks.
    if (name.size() == 3 && name[0] == u'b' && name != u"b00") {
        const int number = (name[1] - u'0') * 10 + (name[2] - u'0');
        if (number >= 1 && number <= kPages) {
            Settings().m_GameDataPage = number - 1;
            RefreshPage();
            return true;
        }
    }
    if (name == u"btn_back") {
        // Back returns to the previous sequence when there is one; either way the queued UI events
        // are cleared and the press counts as handled.
        if (!GetManage()->GetPrevSequenceName().empty()) {
            GetManage()->ChangeSequenceByName(GetManage()->GetPrevSequenceName());
        }
        ClearUIEvents();
        return true;
    }
    return false;
}

bool GxSeqSaveLoadBase::HandlePlatePress(const GxTaskUIBase& widget, std::u16string_view kind,
                                         std::u16string_view question)
{
    if (widget.GetTaskLocalName() != u"btn_fileplate") {
        return false;
    }
    GxSeqSystem* system = System();
    // While any user dialog is open, a plate press is swallowed, so the selected slot cannot
    // change under an open question.
    if (!system || system->IsUserDialogOpen()) {
        return true;
    }
    system->OpenUserDialog(kind, question, 3);
    // Plate index 3 on page 2 gives slot 3 + 16 + 1 = 20.
    m_SelectedSlot = widget.GetTaskLocalIndex() + CurrentPage() * kSlotsPerPage + 1;
    return true;
}

void GxSeqSaveLoadBase::ShowFailure(std::u16string_view text)
{
    if (GxSeqSystem* system = System()) {
        system->OpenUserDialog(GxSeqSystem::kFileErrorKind, text, GxSeqSystem::kSingleOk);
    }
}
