/*
 * Drives a worker's control state: a stack of execution frames, a value stack and the last result,
 * on top of the worker's variable tables. Jumps, calls and returns first resolve a label. A jump
 * then reuses the top frame left after inner blocks go, a call pushes a frame, and a return pops
 * one. Popped call frames are kept as spares, up to kSpareFrameLimit, so calls in a loop reuse
 * storage. Each frame gets a new serial whenever it enters a label or is loaded, which lets
 * IsLiveFrame tell a reused frame from the one a caller remembered. Saving writes name, frames,
 * values and result, and loading reads them back in that order after clearing the state.
 */
#include "script/GxOvinWorker.h"

#include "data/GxContentReaderBase.h"
#include "data/GxContentWriterBase.h"
#include "script/GxOvin.h"
#include "script/GxOvinContentList.h"
#include "script/GxOvinDump.h"

namespace {

// Block type, line, position, name, variable count, list, opcode position.
constexpr uint32_t kFrameValues = 7;
// This is the longest message text ReportErrorText passes on, counted in UTF-16 units.
constexpr size_t kReportChars = 1023;
// Deeper call chains than this are rare; their further frames are freed.
constexpr size_t kSpareFrameLimit = 16;

} // namespace

GxOvinWorker::GxOvinWorker(GxOvin* ovin, std::u16string name) : GxOvinWorkerVariables(ovin), m_Name(std::move(name))
{
    m_ValueStack.reserve(kValueStackReserve);
}

GxOvinWorker::~GxOvinWorker() = default;

GxOvinVariableSet* GxOvinWorker::FindVariable(std::u16string_view name)
{
    // Worker globals hide an extern of the same name. Script statics and frame locals are not
    // consulted here.
    if (GxOvinVariableSet* variable = m_GlobalVariables.Find(name)) {
        return variable;
    }
    return m_Ovin->GetExternVariables().Find(name);
}

bool GxOvinWorker::SaveState(GxContentWriterBase& writer) const
{
    // The order is name, exec stack, value stack, result; LoadState reads in the same order.
    return writer.WriteString("m_Name", std::u16string_view(m_Name)) &&
           GxOvinSaveList(writer, "m_ExecStack", m_ExecStack,
                          [&](const auto& frame) { return frame->SaveContent(writer); }) &&
           GxOvinSaveList(writer, "m_ValueStack", m_ValueStack,
                          [&](const GxOvinVariable& value) { return value.SaveContent(writer); }) &&
           m_Result.SaveContent(writer);
}

bool GxOvinWorker::LoadState(GxContentReaderBase& reader)
{
    // Loading replaces the whole state, so any running frames and values are dropped first.
    ClearState();
    // The saved name is read to keep the reader in step but is not applied; the worker keeps its
    // own name.
    reader.ReadWideString("m_Name");
    const auto loadFrame = [&](uint32_t) {
        auto frame = std::make_unique<GxOvinExecStackElement>();
        if (!frame->LoadContent(reader)) {
            return false;
        }
        // Serials are not saved. Each loaded frame gets a fresh one, so no frame remembered before
        // the load is taken as live.
        frame->m_Serial = m_NextSerial++;
        // Entity pointers are not saved, so a frame with a script name looks its entity up again.
        if (!frame->m_Pos.m_ScriptName.empty()) {
            ResolveEntity(*frame);
        }
        m_ExecStack.push_back(std::move(frame));
        return true;
    };
    // The exec-stack list needs no setup. The value stack is sized by the count callback, then
    // each slot is loaded in place.
    const bool ok =
        GxOvinLoadList(reader, "m_ExecStack", kFrameValues, [](uint32_t) {}, loadFrame) &&
        GxOvinLoadList(
            reader, "m_ValueStack", 1, [&](uint32_t count) { m_ValueStack.assign(count, GxOvinVariable()); },
            [&](uint32_t i) { return m_ValueStack[i].LoadContent(reader); }) &&
        m_Result.LoadContent(reader);
    return ok && reader.GetErrorCount() == 0;
}

void GxOvinWorker::DumpVariables(std::u16string& out, int depth) const
{
    // Globals print at `depth`; each script entity's statics and each frame's locals print one
    // level deeper.
    out += GxFormatText(u"----Worker:%s\n", m_Name);
    GxOvinDumpTable(out, m_GlobalVariables, depth);
    for (const auto& [name, entity] : m_pScriptEntity) {
        out += GxFormatText(u"------Script:%s\n", entity->m_Script ? entity->m_Script->m_ScriptName : u"");
        GxOvinDumpTable(out, entity->m_Variables, depth + 1);
    }
    for (size_t i = 0; i < m_ExecStack.size(); ++i) {
        out += GxFormatText(u"------ExecStack:%d\n", static_cast<int32_t>(i));
        GxOvinDumpTable(out, m_ExecStack[i]->m_Locals, depth + 1);
    }
}

bool GxOvinWorker::ResetForNewGame()
{
    ClearState();
    // The frames are dropped before the variable tables are reset, and the call always answers
    // true.
    GxOvinWorkerVariables::ResetForNewGame();
    return true;
}

const GxOvinLabelDefinition* GxOvinWorker::FindJumpLabel(std::u16string_view label,
                                                         const std::u16string_view* scriptName)
{
    if (scriptName) {
        // With a script name, the label is searched in that script only, and no cache is used.
        return m_Ovin->FindLabelInScript(label, m_Ovin->FindScript(*scriptName));
    }
    return FindCallFrameLabel(label, nullptr);
}

const GxOvinLabelDefinition* GxOvinWorker::FindCallFrameLabel(std::u16string_view label, GxOvinLabelCache* cache)
{
    const GxOvinExecStackElement* callFrame = GetCallFrame();
    // No call frame, or a frame without an entity, gives a null script, which is still passed to
    // FindLabelInScript.
    const GxOvinScriptEntity* entity = callFrame ? callFrame->m_pScriptEntity : nullptr;
    const GxOvinScript* script = entity ? entity->m_Script : nullptr;
    const uint64_t epoch = m_Ovin->GetLabelEpoch();
    // A cache hit needs the same label epoch, script and label text. Any change of GetLabelEpoch
    // forces a new search, even for the same name.
    if (cache && cache->label && cache->epoch == epoch && cache->script == script && cache->name == label) {
        return cache->label;
    }
    const GxOvinLabelDefinition* found = m_Ovin->FindLabelInScript(label, script);
    // Only what was found is kept: a label missing now may be added later.
    if (cache && found) {
        cache->epoch = epoch;
        cache->script = script;
        cache->name = label;
        cache->label = found;
    }
    return found;
}

bool GxOvinWorker::PushFrame(const GxOvinLabelDefinition& label, const GxOvinVariable* argument)
{
    // Spare frames keep their tables' storage, so a new frame is allocated only when no spare is
    // left.
    std::unique_ptr<GxOvinExecStackElement> frame;
    if (m_SpareFrames.empty()) {
        frame = std::make_unique<GxOvinExecStackElement>();
    } else {
        frame = std::move(m_SpareFrames.back());
        m_SpareFrames.pop_back();
        // Its script entity is looked up again: entities may have been made
        // anew since it was used.
        frame->m_pScriptEntity = nullptr;
    }
    EnterLabel(*frame, label, argument);
    m_ExecStack.push_back(std::move(frame));
    return true;
}

void GxOvinWorker::EnterLabel(GxOvinExecStackElement& frame, const GxOvinLabelDefinition& label,
                              const GxOvinVariable* argument)
{
    frame.m_BlockType = BLOCK_CALL;
    // Only the GxOvinRunPos part of the label's position is assigned here. The script name is
    // copied below only when no entity is known or the name differs.
    static_cast<GxOvinRunPos&>(frame.m_Pos) = label.m_Pos;
    // A jump within the script keeps the entity it already found.
    if (!frame.m_pScriptEntity || frame.m_Pos.m_ScriptName != label.m_Pos.m_ScriptName) {
        frame.m_Pos.m_ScriptName = label.m_Pos.m_ScriptName;
        frame.m_pScriptEntity = FindScriptEntity(label.m_Pos.m_ScriptName);
    }
    frame.m_Pos.m_Script = nullptr;
    // Each entry gets a new serial, so a pointer to this frame remembered with an older serial is
    // no longer live for IsLiveFrame.
    frame.m_Serial = m_NextSerial++;
    frame.m_LastStatement = nullptr;
    if (argument) {
        // An argument becomes the single local `_`. ResetTo keeps the table's storage when `_` was
        // already its only name.
        frame.m_Locals.ResetTo(u"_", *argument, SCOPE_LOCAL);
    } else {
        frame.m_Locals.Clear();
    }
    frame.ClearOpcodes();
}

void GxOvinWorker::DiscardInnerBlocks()
{
    // Inner blocks are popped down to the nearest frame that is not one. These frames are freed,
    // not kept as spares.
    while (!m_ExecStack.empty() && m_ExecStack.back()->IsInnerBlock()) {
        m_ExecStack.pop_back();
    }
}

bool GxOvinWorker::JumpTo(const GxOvinLabelDefinition* label, const GxOvinVariable* argument)
{
    if (!label) {
        return false;
    }
    DiscardInnerBlocks();
    // An empty stack, as after Start or End, gets a fresh or spare frame.
    if (m_ExecStack.empty()) {
        return PushFrame(*label, argument);
    }
    // The frame left is reused for the target, so a loop that jumps back
    // allocates nothing; its new serial tells it apart from the old one.
    EnterLabel(*m_ExecStack.back(), *label, argument);
    return true;
}

bool GxOvinWorker::Jump(std::u16string_view label, const GxOvinVariable* argument, GxOvinLabelCache* cache)
{
    // A label that is not found returns false with the stack untouched.
    return JumpTo(FindCallFrameLabel(label, cache), argument);
}

bool GxOvinWorker::Start(std::u16string_view label, const GxOvinVariable* argument)
{
    // Start drops all frames, values and the result before jumping, so a missing label leaves the
    // worker with an empty stack.
    ClearState();
    return Jump(label, argument);
}

bool GxOvinWorker::Gosub(std::u16string_view label, const GxOvinVariable* argument, GxOvinLabelCache* cache)
{
    const GxOvinLabelDefinition* target = FindCallFrameLabel(label, cache);
    // The caller's frame stays below the new one, and Return pops back to it.
    return target && PushFrame(*target, argument);
}

bool GxOvinWorker::Return(const GxOvinVariable* value)
{
    // The result is set even when there is no frame to leave; a null value stores Null.
    m_Result = value ? *value : GxOvinVariable();
    if (m_ExecStack.empty()) {
        return false;
    }
    DiscardInnerBlocks();
    if (!m_ExecStack.empty()) {
        // The frame is kept as a spare only while fewer than 16 spares exist; otherwise pop_back
        // frees it.
        if (m_SpareFrames.size() < kSpareFrameLimit) {
            m_SpareFrames.push_back(std::move(m_ExecStack.back()));
        }
        m_ExecStack.pop_back();
    }
    // This is true while a frame remains to continue in, and false once the last one has returned.
    return !m_ExecStack.empty();
}

void GxOvinWorker::End(const GxOvinVariable* value)
{
    m_Result = value ? *value : GxOvinVariable();
    // Unlike Return, every frame and value goes at once, and no frame is added to the spares.
    m_ExecStack.clear();
    m_ValueStack.clear();
}

void GxOvinWorker::ClearState()
{
    m_ExecStack.clear();
    m_ValueStack.clear();
    m_Result = GxOvinVariable();
}

bool GxOvinWorker::NewGameAt(std::u16string_view label, std::u16string_view scriptName,
                             const GxOvinVariable* argument)
{
    ClearState();
    // Variables are reset before the label is looked up, so they are reset even when the label is
    // missing.
    GxOvinWorkerVariables::ResetForNewGame();
    return JumpInScript(label, scriptName, argument);
}

bool GxOvinWorker::JumpInScript(std::u16string_view label, std::u16string_view scriptName,
                                const GxOvinVariable* argument)
{
    return JumpTo(FindJumpLabel(label, &scriptName), argument);
}

bool GxOvinWorker::StartInScript(std::u16string_view label, std::u16string_view scriptName,
                                 const GxOvinVariable* argument)
{
    ClearState();
    return JumpInScript(label, scriptName, argument);
}

bool GxOvinWorker::GosubInScript(std::u16string_view label, std::u16string_view scriptName,
                                 const GxOvinVariable* argument)
{
    const GxOvinLabelDefinition* target = FindJumpLabel(label, &scriptName);
    // This is like Gosub, except the label is searched in the named script instead of the current
    // call frame's.
    return target && PushFrame(*target, argument);
}

std::u16string GxOvinWorker::GetScriptName(const GxOvinExecStackElement* frame) const
{
    if (!frame) {
        // A null frame means the top of the stack. An empty stack gives an empty name here and -1
        // from GetLine.
        return m_ExecStack.empty() ? std::u16string() : m_ExecStack.back()->m_Pos.m_ScriptName;
    }
    return frame->m_Pos.m_ScriptName;
}

int32_t GxOvinWorker::GetLine(const GxOvinExecStackElement* frame) const
{
    if (!frame) {
        return m_ExecStack.empty() ? -1 : m_ExecStack.back()->m_Pos.m_Line;
    }
    return frame->m_Pos.m_Line;
}

int32_t GxOvinWorker::GetLastLine(const GxOvinExecStackElement* frame) const
{
    if (!frame) {
        if (m_ExecStack.empty()) {
            return -1;
        }
        frame = m_ExecStack.back().get();
    }
    // A frame with no entity, or an entity with no script, answers 0.
    const GxOvinScript* script = frame->m_pScriptEntity ? frame->m_pScriptEntity->m_Script : nullptr;
    if (!script) {
        return 0;
    }
    const int32_t last = static_cast<int32_t>(script->m_Lines.size()) - 1;
    // The search goes backward from index m_Line - 1, clamped to the last line, and answers the
    // index plus 1 of the first line with tokens; index 0 is never checked. For example, m_Line 10
    // with indexes 9 and 8 empty and 7 holding tokens gives 8.
    for (int32_t line = std::min(frame->m_Pos.m_Line - 1, last); line >= 1; --line) {
        if (!script->m_Lines[line].m_Tokens.empty()) {
            return line + 1;
        }
    }
    return 0;
}

GxOvinExecStackElement* GxOvinWorker::GetCallFrame()
{
    // The search runs from the top, so inner blocks above the nearest call frame are passed over.
    for (auto it = m_ExecStack.rbegin(); it != m_ExecStack.rend(); ++it) {
        if ((*it)->IsCallFrame()) {
            return it->get();
        }
    }
    return nullptr;
}

bool GxOvinWorker::IsLiveFrame(const GxOvinExecStackElement* frame, uint64_t serial) const
{
    // A frame is live only when the same object is on the stack with the serial the caller
    // remembered. A spare, or a frame that has entered a label again, fails.
    for (const auto& live : m_ExecStack) {
        if (live.get() == frame) {
            return live->m_Serial == serial;
        }
    }
    return false;
}

bool GxOvinWorker::ResolveEntity(GxOvinExecStackElement& frame)
{
    frame.m_pScriptEntity = FindScriptEntity(frame.m_Pos.m_ScriptName);
    // This is true only when both the entity and its script were found. The frame keeps whatever
    // FindScriptEntity returned either way.
    return frame.m_pScriptEntity && frame.m_pScriptEntity->m_Script;
}

void GxOvinWorker::ReportErrorText(std::u16string_view builtinName, const GxOvinScriptEntity* entity,
                                   const std::u16string& message)
{
    // substr leaves shorter messages whole and cuts longer ones to kReportChars units.
    const std::u16string_view text = std::u16string_view(message).substr(0, kReportChars);
    const std::u16string scriptName =
        entity && entity->m_Script ? entity->m_Script->m_ScriptName : std::u16string(u"*");
    m_Ovin->Error(scriptName, GetLine(), GxFormatText(u"%s:%s", builtinName, text));
}

void GxOvinWorker::FailAt(const GxOvinExecStackElement& frame, std::u16string_view message)
{
    m_Ovin->Error(frame.m_Pos.m_ScriptName, frame.m_Pos.m_Line, std::u16string(message));
    // Unlike ReportErrorText, this reports at the given frame's own position, leaves the message
    // uncut, and then sets m_ErrorStop.
    m_Ovin->m_ErrorStop = true;
}
