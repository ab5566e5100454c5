/*
 * Chooses the save folder's base from the config and creates the documents base and the save
 * folder when they are missing. The result becomes an allowed file root, and the logs are later
 * pointed into it.
 */
#include "data/GxSaveFolder.h"

#include "base/GxLog.h"
#include "data/GxPaths.h"
#include "data/GxSystemConfig.h"
#include "data/GxFilePathGuard.h"
#include "platform/GxLogFiles.h"

std::u16string GxPrepareSaveFolder(const GxSystemConfig& config, std::u16string& createdNotice)
{
    createdNotice.clear();
    const bool inDocuments = config.GetSaveToMyDocuments();
    std::u16string base = inDocuments ? GetMyDocumentsFolder() : GetInstallFolder();
    // Only the documents folder is created here; the install folder is never created.
    if (inDocuments && !base.empty() && !IsDirectory(base)) {
        CreateFolder(base);
    }
    std::u16string folder = JoinPath(base, config.GetAppSaveDir());
    if (!IsDirectory(folder)) {
        if (CreateFolder(folder)) {
            createdNotice = GxFormatText(inDocuments ? u"マイドキュメントにセーブフォルダ[%s]を作成しました。"
                                                     : u"インストールフォルダにセーブフォルダ[%s]を作成しました。",
                                         config.GetAppSaveDir());
        } else {
            ShowMessage(config.GetAppTitle(), u"%s", u"セーブフォルダの作成に失敗しました。");
            // An empty result tells the caller there is no save folder; EnsureTrailingSlash keeps
            // it empty, and no root is allowed.
            folder.clear();
        }
    }
    folder = EnsureTrailingSlash(folder);
    if (!folder.empty()) {
        GxFileAllowRoot(folder);
    }
    return folder;
}

void GxSetUpLogs(GxLogFiles& logs, const std::u16string& saveFolder, bool cleanErrorLog)
{
    ResetErrorCount();
    logs.SetPath(GxLogKind::Debug, saveFolder + u"debug.log");
    logs.SetPath(GxLogKind::Error, saveFolder + u"error.log");
    logs.SetPath(GxLogKind::Device, saveFolder + u"device.log");
    // The device log starts fresh on every run, the other two only when asked.
    logs.Delete(GxLogKind::Device);
    if (cleanErrorLog) {
        logs.Delete(GxLogKind::Debug);
        logs.Delete(GxLogKind::Error);
    }
}
