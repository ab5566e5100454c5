// Compiles one script source into its image form: one image line per
// source line, labels, STATIC declarations, conditional statements with
// their control positions, text and stand blocks and here-documents. Every
// statement is checked with the engine's own expression compiler, so what
// compiles here is what the engine accepts at run time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "GxZdvDiagnostics.h"
#include "GxZdvLabelCheck.h"
#include "GxZdvLexer.h"
#include "script/GxOvin.h"

struct GxZdvSource {
    std::string displayPath;      // for messages
    std::u16string scriptName;    // path under the scripts folder, lower-cased
    std::vector<std::u16string> lines;
};

struct GxZdvOptions {
    // -mc: warn about text lines that look like mistakes.
    bool messageCheck = false;
};

// Records BUILTIN and DEFINE declarations of a source into `names` and the
// image, before any script is compiled, so every script sees all of them.
void GxZdvCollectDeclarations(const GxZdvSource& source, GxZdvNames& names, GxOvin& image,
                              GxZdvDiagnostics& diagnostics);

// Adds the script, its labels and its declarations to `image`, and to
// `labelUses` the literal labels it jumps to, for checking once every
// script has defined its labels.
void GxZdvCompileScript(const GxZdvSource& source, const GxZdvNames& names, const GxZdvOptions& options,
                        GxOvin& image, GxZdvDiagnostics& diagnostics, std::vector<GxZdvLabelUse>& labelUses);
