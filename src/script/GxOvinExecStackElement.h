// One frame of a worker's execution stack: where it runs, its local
// variables and the opcodes of the statement it is evaluating.
#pragma once

#include <cstdint>
#include <vector>

#include "script/GxOvinToken.h"
#include "script/GxOvinVariableTable.h"

class GxOvinScriptEntity;

enum GxOvinBlockType : int32_t {
    BLOCK_CALL = 1,
    // Block frames; the engine makes none, but jumps and returns discard them.
    BLOCK_FIRST_INNER = 3,
    BLOCK_LAST_INNER = 8,
};

class GxOvinExecStackElement {
public:
    static constexpr size_t kOpcodeReserve = 16;

    GxOvinExecStackElement() { m_Pos.m_Pos = -1; }
    GxOvinExecStackElement(const GxOvinExecStackElement&) = delete;
    GxOvinExecStackElement& operator=(const GxOvinExecStackElement&) = delete;

    bool IsCallFrame() const { return m_BlockType == BLOCK_CALL; }
    bool IsInnerBlock() const { return m_BlockType >= BLOCK_FIRST_INNER && m_BlockType <= BLOCK_LAST_INNER; }
    void ClearOpcodes();

    bool SaveContent(GxContentWriterBase& writer) const;
    // Refuses a block type the engine does not know and an opcode position
    // outside the opcode list.
    bool LoadContent(GxContentReaderBase& reader);

    int32_t m_BlockType = BLOCK_CALL;
    GxOvinScriptPos m_Pos;
    GxOvinScriptEntity* m_pScriptEntity = nullptr;  // resolved from m_Pos.m_ScriptName
    GxOvinVariableTable m_Locals{TABLE_LOCAL};
    std::vector<GxOvinVariable> m_OpcodeList;
    int32_t m_OpcodePos = 0;
    // Tells a frame apart from a later one at the same address.
    uint64_t m_Serial = 0;
};
