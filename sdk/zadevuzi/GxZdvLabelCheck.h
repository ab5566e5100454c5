// Jump targets written as literal labels: a jump to a label no script defines
// would stop the game when the player reaches it, so the compiler reports it
// once every script has defined its labels.
#pragma once

#include <string>
#include <vector>

#include "GxZdvDiagnostics.h"
#include "GxZdvLexer.h"

class GxOvin;

struct GxZdvLabelUse {
    GxZdvDiagnostic place;        // the message is added when checked
    std::u16string scriptName;    // where "@" labels are looked up
    std::u16string label;
};

// The string literals a code line passes as labels to jump, jumpif, gosub,
// gosubif, sel.go and sel.gosub (empty ones mean "no jump" and are left out).
void GxZdvFindLabelUses(const std::vector<GxZdvLexeme>& lexemes, const GxZdvDiagnostic& line,
                        std::u16string_view scriptName, std::vector<GxZdvLabelUse>& uses);

// An error for each use whose label is not defined: a global label in any
// compiled script, an "@" label in the using script.
void GxZdvCheckLabelUses(const GxOvin& image, const std::vector<GxZdvLabelUse>& uses, GxZdvDiagnostics& diagnostics);
