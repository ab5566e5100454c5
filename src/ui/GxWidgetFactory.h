// The widget classes by type code, as the module table names them. Codes of
// classes that do not exist yet make nothing, like an unknown code.
#pragma once

#include <string_view>

class GxTaskBase;
class GxTaskUIBase;

// A new widget under `parent`, or null for a code without a class.
GxTaskUIBase* GxCreateWidget(int uiType, GxTaskBase* parent, std::u16string_view name, std::u16string_view localName,
                             int localIndex);
