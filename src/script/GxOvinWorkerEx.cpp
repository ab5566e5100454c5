/*
 * Adventure-worker versions of the two hooks the base step loop calls for tokens it does not
 * handle itself. A text line is split into speaker and body by the game's name-identify mode,
 * posted to the message screen, and ends the step. A bare character word is compiled into a fresh
 * opcode list for the builtin it names and run at once. Text lines need the screen and user state
 * set from outside; character words need the engine's builtin table.
 */
#include "script/GxOvinWorkerEx.h"

#include <memory>

#include "data/GxContentFileResolve.h"
#include "data/GxSystemConfig.h"
#include "data/GxUserState.h"
#include "script/GxOvin.h"
#include "script/GxOvinCharacterCommand.h"
#include "script/GxOvinEval.h"
#include "script/GxOvinMessagePost.h"
#include "script/GxOvinScriptEntity.h"

namespace {

// The values that m_NameIdentifyMode in the user state takes; ShowSpeaker treats anything outside
// kNameText through kNamePictureOrText as no speaker.
enum NameIdentifyMode : int32_t { kNameNone = 0, kNameText = 1, kNamePicture = 2, kNamePictureOrText = 3 };

bool HasNamePicture(std::u16string_view name)
{
    // The name is appended to the folder text with nothing in between, so any separator the path
    // needs must already end the folder string.
    std::u16string path = std::u16string(GxSystemConfig::GetFolder(GxFolderRole::CgName)) + std::u16string(name);
    return GxResolvePictureFile(path);
}

} // namespace

GxOvinWorkerEx::GxOvinWorkerEx(GxOvin* ovin, std::u16string name) : GxOvinWorker(ovin, std::move(name)) {}

// With mode kNamePicture and no picture found, the name is dropped but body keeps the whole line,
// speaker text included. Otherwise body starts at the separator, which it still carries. Either
// way the screen gets the name, possibly empty, together with the mode.
std::u16string_view GxOvinWorkerEx::ShowSpeaker(std::u16string_view line, int32_t mode, std::u16string_view& body)
{
    body = line;
    const size_t separator = line.find_first_of(GxSystemConfig::kSpeakerSeparators);
    // Modes beyond 3 mean nothing; such lines show no speaker, as mode 0.
    if (separator == std::u16string_view::npos || mode < kNameText || mode > kNamePictureOrText) {
        m_Screen->HideSpeakerName();
        return {};
    }
    std::u16string_view name = line.substr(0, separator);
    if (mode == kNamePicture && !HasNamePicture(name)) {
        name = {};
    } else {
        body = line.substr(separator);
    }
    m_Screen->SetSpeakerName(name, mode);
    return name;
}

GxOvinWorker::StepResult GxOvinWorkerEx::RunTextLine(GxOvinExecStackElement& frame, const GxOvinToken& token)
{
    GxUserState* state = m_UserState;
    // Checked before ShowSpeaker, which writes through m_Screen without testing it.
    if (!m_Screen || !state) {
        FailAt(frame, u"この実行環境では使用できない命令です");
        return StepResult::Failed;
    }
    std::u16string_view body;
    const std::u16string_view name = ShowSpeaker(token.GetStr(), state->data.m_NameIdentifyMode, body);
    const bool ignoreKinsoku = state->data.m_IgnoreKinsoku;
    GxOvinPostMessage(*m_Screen, *state, frame.m_Pos.m_ScriptName, frame.m_Pos.m_Line,
                      {name, body, ignoreKinsoku, false});
    // One token forward, so the next step goes on after the text on the same line.
    ++frame.m_Pos.m_Pos;
    return StepResult::EndStep;
}

// Compiled afresh each time rather than kept in the script's expression
// cache: the cache holds what Phase_Expr makes of a position, and a command
// is not an expression.
GxOvinWorker::StepResult GxOvinWorkerEx::RunUnknownWord(GxOvinExecStackElement& frame, const GxOvinToken& token,
                                                        GxOvinBuiltinBase* builtin)
{
    const GxOvinCharacterWord word = GxOvinReadCharacterWord(token.GetStr());
    const GxOvinBuiltinDefinition* definition = m_Ovin->FindBuiltinDefinition(word.builtin);
    if (!definition) {
        FailAt(frame, GxFormatText(u"レイヤー操作に使用できない命令です[%s]", word.builtin));
        return StepResult::Failed;
    }
    m_ValueStack.clear();
    auto opcodes = std::make_shared<GxOvinOpcodeList>();
    GxOvinRunPos pos = frame.m_Pos;
    const bool compiled = GxOvinCompileCharacterCommand(*m_Ovin, *frame.m_pScriptEntity->m_Script, pos, word,
                                                        definition->m_BuiltinIndex, opcodes->entries);
    // The list is set on the frame even when compilation failed (then with no instructions), so
    // the frame never keeps the opcodes of an earlier statement.
    opcodes->instructions = compiled ? GxOvinDecodeList(opcodes->entries) : std::vector<GxOvinInstruction>{};
    frame.SetOpcodes(std::move(opcodes));
    if (!compiled) {
        return StepResult::Failed;
    }
    // Taken before running; if a builtin pops this frame and another is built at the same address,
    // the serial differs and IsLiveFrame says so.
    const uint64_t serial = frame.m_Serial;
    if (Exec_Opcode(builtin, frame.m_pScriptEntity, *m_Ovin, this, true) != 1) {
        return StepResult::Failed;
    }
    // Anything after the ")" is ignored; a builtin that left the frame has
    // placed the worker itself.
    if (IsLiveFrame(&frame, serial)) {
        ++frame.m_Pos.m_Line;
        frame.m_Pos.m_Pos = 0;
    }
    return StepResult::EndStep;
}
