/*
 * Implements the message screen for a run without a window. Message and speaker calls build lines
 * that are printed to the given stream. RegisterBuiltins installs handlers that print the screen
 * builtins, end waits at once and answer choice points. The speaker set by SetSpeakerName lasts
 * until ClearMessage or HideSpeakerName, so each message printed in between carries it. Select
 * answers each choice point: NextChoice returns the next command-line choice, or else the first
 * offered one. Select then records that choice and jumps or gosubs to its label. The handlers
 * capture this object, so it must outlive every use of the table they are put in.
 */
#include "GxOvinRunStory.h"

#include "base/GxFormat.h"
#include "base/GxString.h"
#include "script/GxOvinBlockCollect.h"
#include "script/GxOvinBuiltinGameState.h"
#include "script/GxOvinBuiltinRanges.h"
#include "seq/GxAvgBuiltins.h"

namespace {

// The builtin groups of the adventure screen: characters, backgrounds,
// screen effects, movies, sound, choices, waits and unlocks. The groups below
// them are the system's, the group from 10000 the title's.
constexpr int64_t kFirstScreenIndex = 1000;
// Only ranges starting in [1000, 10000) are traced by RegisterBuiltins. For example, a range
// starting at 999 or at 10000 is skipped.
constexpr int64_t kFirstTitleIndex = 10000;

// A wait is recognised by its name alone: a "wa." prefix or a ".wa" suffix.
bool IsWait(std::u16string_view name)
{
    return name.starts_with(u"wa.") || name.ends_with(u".wa");
}

// Strings are quoted, arrays print recursively as ARRAY(a, b), null prints as NULL, and every
// other type prints through its string form.
std::u16string DescribeValue(const GxOvinVariable& value)
{
    switch (value.GetValueType()) {
    case GxOvinVariable::Null: return u"NULL";
    case GxOvinVariable::Str: return std::u16string(u"\"").append(value.GetStr()).append(u"\"");
    case GxOvinVariable::Array: {
        std::u16string text = u"ARRAY(";
        const std::vector<GxOvinVariable>& elements = *value.GetArray();
        for (size_t i = 0; i < elements.size(); ++i) {
            text += (i > 0 ? u", " : u"") + DescribeValue(elements[i]);
        }
        return text + u")";
    }
    default: return value.GetStr();
    }
}

// name(arguments) as the script passed them.
std::u16string DescribeCall(GxOvinBuiltinCall& call)
{
    std::u16string text = std::u16string(call.name) + u"(";
    for (uint32_t i = 0; i < call.Count(); ++i) {
        text += (i > 0 ? u", " : u"") + DescribeValue(call.Arg(i));
    }
    return text + u")";
}

// Choice numbers start at 1, and the menu list is indexed by the number itself. So 0 and numbers
// past ChoiceCount are rejected before any indexing. A visible item that is disabled is not
// offered.
bool IsOffered(const GxUserData& game, int choice)
{
    if (choice < 1 || choice > game.ChoiceCount()) {
        return false;
    }
    const GxSelectMenuItem& item = game.m_SelectMenuItemList[choice];
    return item.m_Visible && item.m_Enable;
}

} // namespace

GxOvinRunStory::GxOvinRunStory(std::ostream& out, std::vector<int> choices) : m_Out(out), m_Choices(std::move(choices))
{
}

void GxOvinRunStory::PrintLine(std::u16string_view line)
{
    m_Out << GxUtf16ToUtf8(line) << '\n' << std::flush;
}

// The two unnamed flags only affect a real screen's layout and are ignored here. A message that
// was already read gets a " (read)" suffix.
void GxOvinRunStory::StartMessage(std::u16string_view text, bool alreadyRead, bool, bool)
{
    std::u16string line = m_Speaker.empty() ? std::u16string(text) : m_Speaker + u": " + std::u16string(text);
    PrintLine(alreadyRead ? line + u" (read)" : line);
}

void GxOvinRunStory::ClearMessage()
{
    m_Speaker.clear();
}

void GxOvinRunStory::SetSpeakerName(std::u16string_view name, int mode)
{
    // Mode 0 clears the speaker, so later messages print without a "name: " prefix.
    m_Speaker = mode == 0 ? std::u16string() : std::u16string(name);
}

void GxOvinRunStory::HideSpeakerName()
{
    m_Speaker.clear();
}

void GxOvinRunStory::RegisterBuiltins(GxOvinBuiltinTable& table)
{
    // The choice-list builtins and sel are registered before the loop. The loop then finds them in
    // the table and does not replace them with trace handlers.
    GxRegisterAvgChoiceListBuiltins(table);
    table.Register(u"sel", GxOvinWithUserState([this](GxOvinBuiltinCall& call, GxUserState& state) {
                       return Select(call, state);
                   }));
    for (const GxOvinBuiltinRange& range : GxOvinBuiltinRanges()) {
        if (range.first < kFirstScreenIndex || range.first >= kFirstTitleIndex) {
            continue;
        }
        for (const GxOvinBuiltinName& builtin : range.names) {
            const std::u16string_view name = builtin.name;
            if (table.Find(name)) {
                continue;
            }
            if (IsWait(name)) {
                table.Register(name, [](GxOvinBuiltinCall&) { return true; });
            } else if (name == u"stand") {
                table.Register(name, [this](GxOvinBuiltinCall& call) { return TraceStand(call); });
            } else {
                table.Register(name, [this](GxOvinBuiltinCall& call) { return Trace(call); });
            }
        }
    }
}

bool GxOvinRunStory::Trace(GxOvinBuiltinCall& call)
{
    PrintLine(std::u16string(u"[").append(DescribeCall(call)).append(u"]"));
    return true;
}

// The block's picture names after the call, joined as the layers they make.
bool GxOvinRunStory::TraceStand(GxOvinBuiltinCall& call)
{
    // If no block can be collected, the call returns false without printing anything.
    const std::optional<std::vector<std::u16string>> pieces = GxOvinCollectBlock(call, GxOvinBlockKind::Stand);
    if (!pieces) {
        return false;
    }
    std::u16string line = std::u16string(u"[").append(DescribeCall(call));
    for (size_t i = 0; i < pieces->size(); ++i) {
        // For example, pieces {a, b} give "[stand(...) a + b]".
        line += (i > 0 ? u" + " : u" ") + (*pieces)[i];
    }
    PrintLine(line + u"]");
    return true;
}

int GxOvinRunStory::NextChoice(const GxUserData& game)
{
    // Command-line choices are used in order, one per choice point, and are returned unchecked.
    // Select rejects one that is not offered.
    if (m_ChoicesTaken < m_Choices.size()) {
        return m_Choices[m_ChoicesTaken++];
    }
    for (int k = 1; k <= game.ChoiceCount(); ++k) {
        if (IsOffered(game, k)) {
            return k;
        }
    }
    // Reached when every visible item is disabled. Select's IsOffered check then fails the call
    // with choice 0.
    return 0;
}

// As the player would choose: the choice is remembered as taken and the
// story goes on at its label, if it has one.
bool GxOvinRunStory::Select(GxOvinBuiltinCall& call, GxUserState& state)
{
    GxUserData& game = state.data;
    GxAvgPrepareSelection(call, game);
    std::u16string offered;
    for (int k = 1; k <= game.ChoiceCount(); ++k) {
        const GxSelectMenuItem& item = game.m_SelectMenuItemList[k];
        if (item.m_Visible) {
            // Disabled items are listed but marked, as in " 1. Go / 2. Stay (disabled)". Invisible
            // items are left out.
            offered += GxFormatText(offered.empty() ? u" %d. %s" : u" / %d. %s", k, item.m_Text) +
                       (item.m_Enable ? u"" : u" (disabled)");
        }
    }
    if (offered.empty()) {
        // With no visible item, the selection number becomes 0 and the script goes on.
        game.m_LastSelectNum = 0;
        PrintLine(u"[sel] (no choices)");
        return true;
    }
    PrintLine(u"[sel]" + offered);
    const int choice = NextChoice(game);
    if (!IsOffered(game, choice)) {
        return call.Fail(u"--choose: choice %d is not offered here", choice);
    }
    // Copied before ResetSelection, so the label and gosub flag used afterwards do not depend on
    // the list after the reset.
    const GxSelectMenuItem item = game.m_SelectMenuItemList[choice];
    PrintLine(GxFormatText(u"[chose %d. %s]", choice, item.m_Text));
    game.m_LastSelectNum = choice;
    // Stores the choice in the permanent state under the menu's hash, as a player's pick would be
    // stored.
    state.perman.SetMenuSelected(game.m_SelectHash, static_cast<uint32_t>(choice));
    game.ResetSelection();
    if (item.m_Label.empty()) {
        return true;
    }
    const std::u16string script = call.worker.GetScriptName();
    const bool found = item.m_UseGosub ? call.worker.GosubInScript(item.m_Label, script, nullptr)
                                       : call.worker.JumpInScript(item.m_Label, script, nullptr);
    // If the label is missing from the current script, the call fails with a message naming the
    // choice number and the label.
    return found || call.Fail(u"選択肢[%d]番のラベル [%s] が見つかりません", choice, item.m_Label);
}
