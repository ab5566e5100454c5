// One frame of a worker's execution stack: where it runs, its local
// variables and the opcodes of the statement it is evaluating.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "script/GxOvinExpressionCache.h"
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
    GxOvinExecStackElement() { m_Pos.m_Pos = -1; }
    GxOvinExecStackElement(const GxOvinExecStackElement&) = delete;
    GxOvinExecStackElement& operator=(const GxOvinExecStackElement&) = delete;

    bool IsCallFrame() const { return m_BlockType == BLOCK_CALL; }
    bool IsInnerBlock() const { return m_BlockType >= BLOCK_FIRST_INNER && m_BlockType <= BLOCK_LAST_INNER; }
    void ClearOpcodes() { SetOpcodes(nullptr); }
    // The list runs from its start. Lists are shared with the expression
    // cache and with other frames, so they are never changed in place.
    void SetOpcodes(std::shared_ptr<const GxOvinOpcodeList> opcodes)
    {
        m_OpcodeList = std::move(opcodes);
        m_OpcodePos = 0;
    }
    const std::vector<GxOvinVariable>& GetOpcodes() const;

    bool SaveContent(GxContentWriterBase& writer) const;
    // Refuses a block type the engine does not know and an opcode position
    // outside the opcode list.
    bool LoadContent(GxContentReaderBase& reader);

    int32_t m_BlockType = BLOCK_CALL;
    GxOvinScriptPos m_Pos;
    GxOvinScriptEntity* m_pScriptEntity = nullptr;  // resolved from m_Pos.m_ScriptName
    GxOvinVariableTable m_Locals{TABLE_LOCAL};
    std::shared_ptr<const GxOvinOpcodeList> m_OpcodeList;  // null: empty
    int32_t m_OpcodePos = 0;
    // Tells a frame apart from a later one at the same address.
    uint64_t m_Serial = 0;
    // The compiled statement this frame last ran to its end: while the frame
    // stands at that end, the statement after it is known without walking
    // the tokens. Not part of the saved state; a jump forgets it.
    const GxOvinCompiledExpression* m_LastStatement = nullptr;
};
