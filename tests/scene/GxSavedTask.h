// Saving a task into bytes and loading it back, in either content form, for
// round-trip tests of what a saved game holds.
#pragma once

#include <string>

#include "data/GxContentBinaryReader.h"
#include "data/GxContentBinaryWriter.h"
#include "data/GxContentTextReader.h"
#include "data/GxContentTextWriter.h"
#include "support/GxMemoryFile.h"
#include "task/GxTaskBase.h"

inline std::string GxSaveTask(GxTaskBase& task, bool text)
{
    GxMemoryFile file;
    GxContentBinaryWriter binary(file.Get());
    GxContentTextWriter textual(file.Get());
    GxContentWriterBase& writer = text ? static_cast<GxContentWriterBase&>(textual) : binary;
    return task.Save(writer) ? file.Bytes() : std::string();
}

inline bool GxLoadTask(GxTaskBase& task, const std::string& bytes, bool text)
{
    GxContentBinaryReader binary(bytes.data(), bytes.size());
    GxContentTextReader textual(bytes.data(), bytes.size());
    return task.Load(text ? static_cast<GxContentReaderBase&>(textual) : binary);
}
