// A named script variable with its scope code, and the compiled declaration
// from which variables are created and reset.
#pragma once

#include <string>

#include "script/GxOvinVariable.h"

class GxOvinVariableSet {
public:
    bool SaveContent(GxContentWriterBase& writer) const;
    // True when the reader has counted no error.
    bool LoadContent(GxContentReaderBase& reader);

    GxOvinVariable m_Value;
    int32_t m_Scope = 0;
    std::u16string m_Name;  // without the "$" scripts write
};

class GxOvinVariableDefinition {
public:
    bool SaveContent(GxContentWriterBase& writer) const;
    bool LoadContent(GxContentReaderBase& reader);
    // A copy of the initial value, made an array of m_ArraySize Null
    // elements when the declaration has a size but no array initialiser.
    GxOvinVariable MakeInitialValue() const;

    std::u16string m_Name;
    int32_t m_ArraySize = -1;  // -1 for a scalar
    int32_t m_Scope = 0;
    GxOvinVariable m_InitValue;
    std::u16string m_ScriptName;
    int32_t m_Line = 0;
};
