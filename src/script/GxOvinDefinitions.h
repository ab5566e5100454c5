// Declarations that the compiled image carries besides the lines: labels
// (global, or local to a script when the name begins with "@") and the
// builtin functions the scripts call by name.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "script/GxOvinToken.h"

class GxOvinLabelDefinition {
public:
    GxOvinLabelDefinition() { m_Pos.m_Pos = -1; }

    bool SaveContent(GxContentWriterBase& writer) const;
    bool LoadContent(GxContentReaderBase& reader);

    std::u16string m_Name;
    GxOvinScriptPos m_Pos;
    int32_t m_Scope = 0;  // carried for the compiler, not interpreted
};

class GxOvinBuiltinDefinition {
public:
    bool SaveContent(GxContentWriterBase& writer) const;
    bool LoadContent(GxContentReaderBase& reader);

    std::u16string m_Name;  // as scripts write it, e.g. "msg.show"
    int32_t m_BuiltinIndex = -1;
    int32_t m_RelatedIndex = -1;
    int32_t m_BuiltinType = 1;
};

// Labels by name; map order is the order they are saved in.
using GxOvinLabelMap = std::map<std::u16string, GxOvinLabelDefinition, std::less<>>;
