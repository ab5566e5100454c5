/*
 * Registers the message builtins, each wrapped so that it runs only on an adventure worker that
 * has a game state and, where it shows text, a message screen; on any other worker the call
 * answers NotAvailable. "msg" and "msgn" post one text at the calling line, the first hiding the
 * speaker name and the second setting it. "text" may start a voice, then collects the lines of its
 * block, joins them with the line-break code and posts them as one message. "msg.show" and
 * "msg.hide" only set a flag in the game state, and "msg.clear" empties the screen.
 */
#include "script/GxOvinBuiltinMessage.h"

#include "data/GxSystemConfig.h"
#include "script/GxOvinBlockCollect.h"
#include "script/GxOvinBuiltinGameState.h"
#include "script/GxOvinMessagePost.h"
#include "sound/GxGameSound.h"
#include "task/GxTaskManage.h"

namespace {

// The name-identify mode that shows a name picture when there is one and
// the name as text otherwise.
constexpr int kSpeakerPictureOrText = 3;
// The line-break code of message text between the lines of a block.
constexpr std::u16string_view kLineBreak = u"%r";
// The voice channel a "text" block plays its optional voice on.
constexpr int kBlockVoiceSlot = 0;

void PostAtCaller(GxOvinBuiltinCall& call, GxOvinMessageScreen& screen, GxUserState& state, int32_t line,
                  const GxOvinMessage& message)
{
    // The script name comes from the worker but the line is passed in, so "text" can post at the
    // line it read before its block was collected.
    GxOvinPostMessage(screen, state, call.worker.GetScriptName(), line, message);
}

bool StopsOnMissingVoice(const GxOvinSystemContext& context)
{
    // True only when a task manager exists and its system config asks to stop on a missing VO
    // file; with no task manager a missing voice is let pass.
    return context.taskManage && context.taskManage->GetSystemConfig().GetErrorStopNotFound(GxNotFoundKind::VO);
}

// The block's voice on slot 0; false (reported) when it is missing and
// missing voices stop the game.
bool PlayBlockVoice(GxOvinBuiltinCall& call, const GxOvinSystemContext& context)
{
    std::u16string voice = call.Arg(1).GetStr();
    const int row = GxGameSoundFindVoiceFile(voice);
    // A row of 0 is how GxGameSoundFindVoiceFile answers that no such voice file exists.
    if (row != 0) {
        GxGameSoundPlayVoice(kBlockVoiceSlot, voice, row);
        return true;
    }
    // When missing voices may pass, this is true and the block is shown without a voice; otherwise
    // the call reports the voice name and returns whatever Fail answers.
    return !StopsOnMissingVoice(context) || call.Fail(u"ボイスファイルが見つかりません[%s]", call.Arg(1).GetStr());
}

// For {"a", "b", "c"} this gives "a%rb%rc"; one line gets no break and an empty list gives an
// empty message.
std::u16string JoinLines(const std::vector<std::u16string>& lines)
{
    std::u16string message;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            message += kLineBreak;
        }
        message += lines[i];
    }
    return message;
}

// "text" ([name], [voice]): the lines up to "endtext" are one message, laid
// out as written.
bool ShowBlock(GxOvinBuiltinCall& call, GxUserState& state, GxOvinMessageScreen& screen,
               const GxOvinSystemContext& context)
{
    // The voice is checked first, so a missing voice that stops the game returns before the block
    // is read.
    if (call.IsGiven(1) && !PlayBlockVoice(call, context)) {
        return false;
    }
    // Taken before GxOvinCollectBlock runs, so the message is posted at the line of "text" itself.
    const int32_t line = call.worker.GetLine();
    const std::optional<std::vector<std::u16string>> lines = GxOvinCollectBlock(call, GxOvinBlockKind::Text);
    // No block (nullopt) ends the call with false, and nothing is posted.
    if (!lines) {
        return false;
    }
    const std::u16string message = JoinLines(*lines);
    const std::u16string name = call.Arg(0).GetStr();
    screen.SetSpeakerName(name, kSpeakerPictureOrText);
    // The block passes true for the last two message fields, where "msg" and "msgn" pass the
    // state's kinsoku setting and false.
    PostAtCaller(call, screen, state, line, {name, message, true, true});
    return true;
}

} // namespace

void GxOvinRegisterMessageBuiltins(GxOvinBuiltinTable& table, const GxOvinSystemContext& context)
{
    table.Register(u"msg", GxOvinWithMessageScreen([](GxOvinBuiltinCall& call, GxUserState& state,
                                                      GxOvinMessageScreen& screen) {
                       const std::u16string text = call.Arg(0).GetStr();
                       // Hiding the name keeps a name set by an earlier "msgn" or "text" from
                       // staying on screen beside this text.
                       screen.HideSpeakerName();
                       PostAtCaller(call, screen, state, call.worker.GetLine(),
                                    {u"", text, state.data.m_IgnoreKinsoku, false});
                       return true;
                   }));
    table.Register(u"msgn", GxOvinWithMessageScreen([](GxOvinBuiltinCall& call, GxUserState& state,
                                                       GxOvinMessageScreen& screen) {
                       const std::u16string name = call.Arg(0).GetStr();
                       const std::u16string text = call.Arg(1).GetStr();
                       screen.SetSpeakerName(name, kSpeakerPictureOrText);
                       PostAtCaller(call, screen, state, call.worker.GetLine(),
                                    {name, text, state.data.m_IgnoreKinsoku, false});
                       return true;
                   }));
    // One loop registers both: "msg.hide" sets the flag to true and "msg.show" to false. They need
    // only the game state, not a screen.
    for (const bool hide : {false, true}) {
        table.Register(hide ? u"msg.hide" : u"msg.show",
                       GxOvinWithUserState([hide](GxOvinBuiltinCall&, GxUserState& state) {
                           state.data.m_HideWindowByCommandFlag = hide;
                           return true;
                       }));
    }
    table.Register(u"msg.clear",
                   GxOvinWithMessageScreen([](GxOvinBuiltinCall&, GxUserState&, GxOvinMessageScreen& screen) {
                       screen.ClearMessage();
                       return true;
                   }));
    // The handler holds a reference to context, which ShowBlock reads on each call for the
    // missing-voice switch.
    table.Register(u"text", GxOvinWithMessageScreen([&context](GxOvinBuiltinCall& call, GxUserState& state,
                                                               GxOvinMessageScreen& screen) {
                       return ShowBlock(call, state, screen, context);
                   }));
}
