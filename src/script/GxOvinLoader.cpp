/*
 * Runs the external script compiler over the install folder's scripts into bincode, optionally by
 * configuration, and loads the compiled image into the script engine. CompileScripts turns a
 * missing compiler or a failed launch into 1 and otherwise returns the compiler's own exit code.
 * LoadCompiledImage reads whatever image a compile left behind. Only after that image loads are
 * the extern variables and the main worker's variables initialised.
 */
#include "script/GxOvinLoader.h"

#include "base/GxLog.h"
#include "data/GxPaths.h"
#include "data/GxSystemConfig.h"
#include "base/GxString.h"
#include "data/GxBinBuffer.h"
#include "data/GxContentBinaryReader.h"
#include "data/GxFile.h"
#include "platform/GxPlatformFile.h"
#include "platform/GxPlatformProcess.h"
#include "script/GxOvin.h"
#include "script/GxOvinWorkerVariables.h"

namespace {

constexpr const char16_t* kImagePath = u"bincode/ovincode.zar";
// The Windows name first, so a game folder made for both systems works.
constexpr const char16_t* kCompilerNames[] = {u"zadevuzi.exe", u"zadevuzi"};

// Tries each name in order and returns the resolved path of the first one that is a file in the
// install folder; nullopt when none is.
std::optional<std::string> FindCompiler()
{
    for (const char16_t* name : kCompilerNames) {
        const std::u16string path = GetInstallFolder() + name;
        if (GxPlatformIsFile(path)) {
            return GxPlatformResolveExisting(path);
        }
    }
    return std::nullopt;
}

} // namespace

int CompileScripts()
{
    const std::string folder = GxUtf16ToUtf8(GetInstallFolder());
    // A missing compiler and a process that could not be started both leave exitCode empty, so
    // both report the same start failure and return 1.
    const std::optional<std::string> compiler = FindCompiler();
    const std::optional<int> exitCode =
        compiler ? GxPlatformRunProcess({*compiler, folder + "scripts", folder + "bincode", "-a", "-mc"})
                 : std::nullopt;
    if (!exitCode) {
        ErrorLog(u"スクリプトコンパイラの起動に失敗しました\n");
        return 1;
    }
    if (*exitCode != 0) {
        ErrorLog(u"コンパイル時にエラーが発生したため古いスクリプトを実行しています\n");
    }
    return *exitCode;
}

std::optional<int> CompileScriptsIfEnabled(const GxSystemConfig& config)
{
    if (!config.IsAutoCompile()) {
        return std::nullopt;
    }
    return CompileScripts();
}

bool LoadCompiledImage(GxOvin& ovin, GxOvinWorkerVariables& mainWorker)
{
    GxBinBuffer buffer;
    if (!GxFileLoad(buffer, kImagePath, false, false) || buffer.GetSize() == 0) {
        return false;
    }
    GxContentBinaryReader reader(buffer);
    if (!ovin.LoadImage(reader)) {
        return false;
    }
    // Reached only after the image loaded; a failed or empty load returns before either variable
    // set is touched.
    ovin.InitExternVariables();
    mainWorker.InitVariables();
    return true;
}
