// Building a screen's widgets from the layout table.
#pragma once

#include <string_view>

class GxSeqBase;

class GxTaskControl {
public:
    // Builds, in ID order, every created row of the layout table whose
    // ParentName is `folderName`, under the task of that global name; a row
    // that cannot be built is named in the error log and skipped.
    static void CreateUIFromDBUILayout(std::u16string_view folderName, GxSeqBase& sequence);
};
