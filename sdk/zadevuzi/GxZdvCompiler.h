// The compiler run: the prelude and every script source under the scripts
// folder into one image, written only when no script has an error.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "GxZdvDiagnostics.h"
#include "GxZdvScriptCompiler.h"

struct GxZdvRunOptions {
    std::string scriptsFolder;
    std::string bincodeFolder;
    // -a: scripts in subfolders too.
    bool allFolders = false;
    GxZdvOptions script;
};

// Sources as UTF-8 (with or without a byte-order mark) or CP932, split into
// lines ("\r\n" or "\n"; a final line feed ends the last line).
std::vector<std::u16string> GxZdvSplitSource(const std::string& bytes);

// Compiles and, without errors, replaces BINCODE/ovincode.zar (through a
// temporary file). Messages go to `diagnostics`. True when written.
bool GxZdvCompileFolder(const GxZdvRunOptions& options, GxZdvDiagnostics& diagnostics);

// The command line: 0 written, 1 not written (script errors, a scripts folder
// that cannot be read, an image that cannot be written), 2 a wrong command
// line. The messages go to `out` when the image was written, else to `err`.
int GxZdvMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
