// The running game's script engine: the engine with the compiled image and
// the EXTERN variables, the main worker "MAIN_WORKER" and the builtin
// dispatcher, made together at start-up and deleted together at shutdown.
// The screens that run the story reach the current one.
#pragma once

#include "script/GxOvinBuiltinEx.h"
#include "script/GxOvinEx.h"
#include "script/GxOvinWorkerEx.h"
#include "base/GxCurrentInstance.h"

class GxOvinRuntime {
public:
    explicit GxOvinRuntime(GxOvinSystemContext context);
    GxOvinRuntime(const GxOvinRuntime&) = delete;
    GxOvinRuntime& operator=(const GxOvinRuntime&) = delete;

    // "bincode/ovincode.zar" into the engine, then the variables; false
    // (the engine left without scripts) for a missing, empty or broken image.
    bool LoadCompiledImage();

    GxOvinEx& GetOvin() { return m_Ovin; }
    GxOvinWorkerEx& GetMainWorker() { return m_MainWorker; }
    GxOvinBuiltinEx& GetBuiltins() { return m_Builtins; }

private:
    // Members are deleted in reverse order: the dispatcher, the worker, then
    // the engine that the worker refers to.
    GxOvinEx m_Ovin;
    GxOvinWorkerEx m_MainWorker{&m_Ovin, u"MAIN_WORKER"};
    GxOvinBuiltinEx m_Builtins;
    GxCurrentInstance<GxOvinRuntime> m_Current{this};
};

// Null while nobody owns a runtime.
inline GxOvinRuntime* GxGetScriptRuntime()
{
    return GxCurrentInstance<GxOvinRuntime>::Get();
}
