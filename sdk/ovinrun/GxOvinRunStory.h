// ovinrun's stand-in for the adventure screen, so that a story runs without
// a window: messages print as "speaker: text", the scene and sound builtins
// print one line saying what they would show or play, waits end at once and
// each choice point takes the choice the command line names.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "script/GxOvinMessageScreen.h"

class GxOvinBuiltinTable;
class GxUserData;
struct GxOvinBuiltinCall;
struct GxUserState;

class GxOvinRunStory : public GxOvinMessageScreen {
public:
    // `choices`: the choice numbers the choice points take in turn; after
    // the last, each takes its first offered choice.
    GxOvinRunStory(std::ostream& out, std::vector<int> choices);

    void StartMessage(std::u16string_view text, bool alreadyRead, bool ignoreKinsoku, bool noAutoNewline) override;
    void ClearMessage() override;
    void SetSpeakerName(std::u16string_view name, int mode) override;
    void HideSpeakerName() override;

    // The choice builtins, and every scene, sound, wait and unlock builtin
    // that `table` has no handler for yet. The handlers refer to this object.
    void RegisterBuiltins(GxOvinBuiltinTable& table);

private:
    void PrintLine(std::u16string_view line);
    bool Trace(GxOvinBuiltinCall& call);
    bool TraceStand(GxOvinBuiltinCall& call);
    bool Select(GxOvinBuiltinCall& call, GxUserState& state);
    // The choice this choice point takes; 0 when none is offered.
    int NextChoice(const GxUserData& game);

    std::ostream& m_Out;
    std::u16string m_Speaker;
    std::vector<int> m_Choices;
    size_t m_ChoicesTaken = 0;
};
