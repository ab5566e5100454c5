/*
 * Gives the dispatcher the system context and loads the image into engine and main worker.
 */
#include "script/GxOvinRuntime.h"

#include "script/GxOvinLoader.h"

GxOvinRuntime::GxOvinRuntime(GxOvinSystemContext context) : m_Builtins(std::move(context)) {}

bool GxOvinRuntime::LoadCompiledImage()
{
    return ::LoadCompiledImage(m_Ovin, m_MainWorker);
}
