/*
 * Saves and loads one execution frame in a fixed field order: block type, script position, locals,
 * opcode list and the position within it. Loading must read them back in that same order, and it
 * refuses frames whose block type or opcode position the engine cannot run.
 */
#include "script/GxOvinExecStackElement.h"

#include "data/GxContentReaderBase.h"
#include "data/GxContentWriterBase.h"
#include "script/GxOvinContentList.h"

const std::vector<GxOvinVariable>& GxOvinExecStackElement::GetOpcodes() const
{
    static const std::vector<GxOvinVariable> empty;
    return m_OpcodeList ? m_OpcodeList->entries : empty;
}

bool GxOvinExecStackElement::SaveContent(GxContentWriterBase& writer) const
{
    return writer.WriteS32("m_BlockType", m_BlockType) && writer.WriteS32("m_Line", m_Pos.m_Line) &&
           writer.WriteS32("m_Pos", m_Pos.m_Pos) &&
           writer.WriteString("m_ScriptName", std::u16string_view(m_Pos.m_ScriptName)) &&
           m_Locals.SaveContent(writer, FILTER_ALL) &&
           GxOvinSaveList(writer, "m_OpcodeList", GetOpcodes(),
                          [&](const GxOvinVariable& entry) { return entry.SaveContent(writer); }) &&
           writer.WriteS32("m_OpcodePos", m_OpcodePos);
}

bool GxOvinExecStackElement::LoadContent(GxContentReaderBase& reader)
{
    m_BlockType = reader.ReadS32("m_BlockType");
    m_Pos.m_Line = reader.ReadS32("m_Line");
    m_Pos.m_Pos = reader.ReadS32("m_Pos");
    m_Pos.m_ScriptName = reader.ReadWideString("m_ScriptName");
    m_Locals.Clear();
    // The scalar reads above are checked here, before any locals or opcodes are read.
    if (reader.GetErrorCount() != 0 || !m_Locals.LoadContent(reader, FILTER_ALL)) {
        return false;
    }
    // A fresh list is built because lists may be shared with the cache and other frames. Its
    // instructions stay empty, so the runner reads it one opcode at a time.
    auto opcodes = std::make_shared<GxOvinOpcodeList>();
    const bool listOk = GxOvinLoadList(
        reader, "m_OpcodeList", 1, [&](uint32_t count) { opcodes->entries.assign(count, GxOvinVariable()); },
        [&](uint32_t i) { return opcodes->entries[i].LoadContent(reader); });
    if (!listOk) {
        return false;
    }
    // SetOpcodes resets the position to 0, so the saved position has to be read after this call.
    SetOpcodes(std::move(opcodes));
    m_OpcodePos = reader.ReadS32("m_OpcodePos");
    if (!IsCallFrame() && !IsInnerBlock()) {
        reader.CountError(u"GxOvinExecStackElement::LoadContent/Bad Block Type\n");
        return false;
    }
    // A position equal to the list size is accepted, because the frame then stands at the end of
    // its list.
    if (m_OpcodePos < 0 || static_cast<size_t>(m_OpcodePos) > GetOpcodes().size()) {
        reader.CountError(u"GxOvinExecStackElement::LoadContent/Bad Opcode Position\n");
        return false;
    }
    return reader.GetErrorCount() == 0;
}
