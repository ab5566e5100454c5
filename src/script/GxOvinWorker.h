// A script thread: a stack of call frames, each at a position in a script,
// a value stack for expressions and the value of the last return or end.
// Besides its variables (GLOBAL and STATIC) it runs statements one step at
// a time and keeps its execution state in saved games.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/GxFormat.h"
#include "script/GxOvinBuiltinBase.h"
#include "script/GxOvinExecStackElement.h"
#include "script/GxOvinLabelCache.h"
#include "script/GxOvinWorkerVariables.h"

class GxOvinLabelDefinition;

class GxOvinWorker : public GxOvinWorkerVariables {
public:
    static constexpr size_t kValueStackReserve = 8;

    GxOvinWorker(GxOvin* ovin, std::u16string name);
    ~GxOvinWorker() override;

    // The GLOBAL table, then the engine's EXTERN table.
    GxOvinVariableSet* FindVariable(std::u16string_view name);

    bool SaveState(GxContentWriterBase& writer) const;
    // Range-checks every restored frame; false when the reader counted an error.
    bool LoadState(GxContentReaderBase& reader);
    // "----Worker:", GLOBAL, every script entity, every frame's locals.
    void DumpVariables(std::u16string& out, int depth) const;

    // ClearState, then INGAME and NOSAVE variables get their initial values.
    bool ResetForNewGame();
    // Each fails (changing nothing) when the label is not found. An
    // argument becomes the local "_" of the new frame.
    // `cache`, when given, remembers the label found for the next jump or
    // call from the same place.
    bool Jump(std::u16string_view label, const GxOvinVariable* argument, GxOvinLabelCache* cache = nullptr);
    bool Start(std::u16string_view label, const GxOvinVariable* argument);
    bool Gosub(std::u16string_view label, const GxOvinVariable* argument, GxOvinLabelCache* cache = nullptr);
    // True when a frame remains to continue in.
    bool Return(const GxOvinVariable* value);
    void End(const GxOvinVariable* value);
    void ClearState();
    // The *InScript forms look "@" labels up in the named script.
    bool NewGameAt(std::u16string_view label, std::u16string_view scriptName, const GxOvinVariable* argument);
    bool JumpInScript(std::u16string_view label, std::u16string_view scriptName, const GxOvinVariable* argument);
    bool StartInScript(std::u16string_view label, std::u16string_view scriptName, const GxOvinVariable* argument);
    bool GosubInScript(std::u16string_view label, std::u16string_view scriptName, const GxOvinVariable* argument);

    bool IsRunning() const { return !m_ExecStack.empty(); }
    // `frame` null: the top frame.
    std::u16string GetScriptName(const GxOvinExecStackElement* frame = nullptr) const;
    int32_t GetLastLine(const GxOvinExecStackElement* frame = nullptr) const;
    int32_t GetLine(const GxOvinExecStackElement* frame = nullptr) const;
    GxOvinExecStack& GetExecStack() { return m_ExecStack; }
    GxOvinExecStackElement* GetTopFrame() { return m_ExecStack.empty() ? nullptr : m_ExecStack.back().get(); }
    // The topmost call frame (block frames are skipped); its locals are the
    // ones expressions see.
    GxOvinExecStackElement* GetCallFrame();
    // Whether a frame is still on the stack (it may have been popped and a
    // new one built at the same address).
    bool IsLiveFrame(const GxOvinExecStackElement* frame, uint64_t serial) const;

    // Reports "<builtin>:<message>" as a script error at the top frame.
    void ReportErrorText(std::u16string_view builtinName, const GxOvinScriptEntity* entity,
                         const std::u16string& message);
    template <typename... Args>
    void ReportError(std::u16string_view builtinName, const GxOvinScriptEntity* entity, std::u16string_view format,
                     const Args&... args)
    {
        ReportErrorText(builtinName, entity, GxFormatText(format, args...));
    }

    // One step: statements up to the first one that ends the step. False
    // when the worker stopped, ended or failed.
    virtual bool Run(GxOvinBuiltinBase* builtin);

    std::u16string m_Name;
    GxOvinExecStack m_ExecStack;
    std::vector<GxOvinVariable> m_ValueStack;
    // Storage that builtin argument arrays reuse, so a call allocates
    // nothing; not part of the worker's state.
    std::vector<GxOvinVariable> m_ArgumentStorage;
    GxOvinVariable m_Result;

protected:
    enum class StepResult { Continue, EndStep, Failed };
    // The base worker prints a text line and warns about an unknown word;
    // the adventure worker shows messages and runs character commands.
    virtual StepResult RunTextLine(GxOvinExecStackElement& frame, const GxOvinToken& token);
    virtual StepResult RunUnknownWord(GxOvinExecStackElement& frame, const GxOvinToken& token,
                                      GxOvinBuiltinBase* builtin);
    // Reports at the frame's script and line and sets the error stop.
    [[gnu::cold]] void FailAt(const GxOvinExecStackElement& frame, std::u16string_view message);

private:
    const GxOvinLabelDefinition* FindJumpLabel(std::u16string_view label, const std::u16string_view* scriptName);
    // From the call frame's script, through `cache` when given.
    const GxOvinLabelDefinition* FindCallFrameLabel(std::u16string_view label, GxOvinLabelCache* cache);
    bool PushFrame(const GxOvinLabelDefinition& label, const GxOvinVariable* argument);
    // Frames that returns took off the stack, kept for the next gosub, so a
    // subroutine called in a loop allocates nothing; not part of the state.
    std::vector<std::unique_ptr<GxOvinExecStackElement>> m_SpareFrames;
    // The frame starts afresh at the label: new serial, no opcodes, only
    // the argument as its local "_".
    void EnterLabel(GxOvinExecStackElement& frame, const GxOvinLabelDefinition& label,
                    const GxOvinVariable* argument);
    bool JumpTo(const GxOvinLabelDefinition* label, const GxOvinVariable* argument);
    void DiscardInnerBlocks();
    bool ResolveEntity(GxOvinExecStackElement& frame);
    StepResult RunToken(GxOvinExecStackElement& frame, const GxOvinScript& script, const GxOvinToken& token,
                        GxOvinBuiltinBase* builtin);
    // Branch ends, declarations and the tokens that stop the worker.
    [[gnu::noinline]] StepResult RunOtherToken(GxOvinExecStackElement& frame, const GxOvinScript& script,
                                                 const GxOvinToken& token);
    StepResult RunExpression(GxOvinExecStackElement& frame, GxOvinBuiltinBase* builtin, bool warn);
    // The register form of the expression statement at `pos` (where
    // `token` stands, or the command start before it), once it was
    // compiled; null otherwise.
    static const GxOvinCompiledExpression* CompiledStatementAt(const GxOvinScript& script, const GxOvinRunPos& pos,
                                                               const GxOvinToken& token);
    StepResult RunCompiledStatement(GxOvinExecStackElement& frame, const GxOvinCompiledExpression& statement,
                                    GxOvinBuiltinBase* builtin);
    // The last compiled statement, when `frame` still stands at its end.
    static const GxOvinCompiledExpression* TakeLastStatement(GxOvinExecStackElement& frame);
    // What Run answers after a compiled statement.
    bool EndCompiledStatement(StepResult result);
    StepResult RunIf(GxOvinExecStackElement& frame, const GxOvinScript& script, GxOvinBuiltinBase* builtin);
    StepResult RunBranchEnd(GxOvinExecStackElement& frame, const GxOvinScript& script);
    // To the token after the "}" that matches the "{" at `brace`; false
    // (reported) when the image's position for it is broken.
    bool SkipBranch(GxOvinExecStackElement& frame, const GxOvinScript& script, const GxOvinRunPos& brace,
                    GxOvinRunPos& pos);
    // Evaluates a condition; nothing when it failed (reported).
    std::optional<bool> EvalCondition(GxOvinExecStackElement& frame, const GxOvinScript& script,
                                      const GxOvinToken& token, GxOvinBuiltinBase* builtin, GxOvinRunPos& end);

    uint64_t m_NextSerial = 1;
};
