// What the save and load screens share: eighty slots shown eight to a page
// on ten pages, each with the saved scene's thumbnail, the time of saving,
// the slot number and the chapter title, the page buttons, the back button
// and the marker on the slot saved last.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "data/GxGameDataSummary.h"
#include "gfx/GxTexture.h"
#include "seq/GxSeqTransitBase.h"

class GxTaskLayer;
class GxTaskUIBase;
class GxSeqSystem;
struct GxUserConfig;

class GxSeqSaveLoadBase : public GxSeqTransitBase {
public:
    static constexpr int kSlotsPerPage = 8;
    static constexpr int kPages = 10;

    void OnSequenceStart() override;
    void OnSequenceEnd() override;
    int Update(int step, int64_t elapsedUs) override;
    int CollectRender(int step, int64_t elapsedUs) override;
    int Draw(int drawCode, int layer) override;
    int OnRButtonDown(const GxMousePos& pos, uint32_t keyFlags, bool isDouble) override;
    // The system dialogs first, then the screen's own `HandlePress`.
    int OnUIPress(GxTaskBase* sender, const GxUIEvent& event) override;

    // Re-reads the page's thumbnails and summaries from the save folder.
    void RefreshPage();
    void DrawSlots();

    int GetSelectedSlot() const { return m_SelectedSlot; }
    const GameDataSummary& GetSummary(int position) const { return m_Summaries[position]; }
    bool HasThumbnail(int position) const;
    bool IsRefused(int position) const { return m_Refused[position]; }

    // Where slot `position` of a page is drawn (thumbnail corner).
    static int SlotX(int position) { return (position / 4) * 484 + 52; }
    static int SlotY(int position) { return (position % 4) * 131 + 150; }

protected:
    // `loading`: only slots with a file can be chosen, and a marker on a
    // slot whose file went away is dropped.
    GxSeqSaveLoadBase(GxTaskBase* parent, std::u16string_view name, GxGame& game, std::u16string_view background,
                      bool loading);

    // A pressed widget of the screen or of the dialog it opened; true when
    // the press was for this screen.
    virtual bool HandlePress(const GxTaskUIBase& widget) = 0;
    void PlayButtonSound(const GxTaskUIBase& widget) const;
    // The page buttons and the back button; true when `widget` was one.
    bool HandleCommonPress(const GxTaskUIBase& widget);
    // A plate asks for confirmation with `kind` and `question`; true when
    // `widget` was a plate.
    bool HandlePlatePress(const GxTaskUIBase& widget, std::u16string_view kind, std::u16string_view question);
    // Tells the player something went wrong, in a dialog with one button.
    void ShowFailure(std::u16string_view text);
    GxSeqSystem* System() const;
    // "" when the game keeps no files.
    const std::u16string& SaveFolder() const;

    int m_SelectedSlot = -1;

private:
    GxTaskUIBase* Widget(std::u16string_view localName, int index = 0) const;
    void ClearSlots();
    void ReadSlot(int position, int slot);
    void PlaceNewMarker();
    int CurrentPage() const;
    GxUserConfig& Settings() const;

    std::u16string m_UIName;
    std::u16string m_Background;
    bool m_Loading;
    GxTaskLayer* m_BGLayer = nullptr;
    std::array<GxTexture, kSlotsPerPage> m_SlotTextures;
    std::array<GameDataSummary, kSlotsPerPage> m_Summaries;
    // Something stands in the slot's place but is no save that can be read.
    std::array<bool, kSlotsPerPage> m_Refused{};
};
