// Start-up steps of the script engine: the optional run of the script
// compiler and the load of the compiled image "bincode/ovincode.zar".
#pragma once

#include <optional>

class GxOvin;
class GxOvinWorkerVariables;
class GxSystemConfig;

// Runs the compiler beside the game ("zadevuzi.exe", else "zadevuzi") on
// the folders "scripts" and "bincode" with "-a -mc" and waits for it. Its
// exit code; 1 when it could not be started. A failed compile leaves the
// previous image in place.
int CompileScripts();
// CompileScripts when the configuration's AutoCompile is on, else nothing.
std::optional<int> CompileScriptsIfEnabled(const GxSystemConfig& config);

// Loads the image into `ovin` and, on success, creates the EXTERN variables
// and the main worker's GLOBAL variables and script entities. False for a
// missing, empty or malformed image.
bool LoadCompiledImage(GxOvin& ovin, GxOvinWorkerVariables& mainWorker);
