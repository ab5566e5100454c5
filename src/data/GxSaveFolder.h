// The save folder (in the documents folder or the game folder) and the logs
// kept in it, prepared at startup before anything else writes a file.
#pragma once

#include <string>

class GxLogFiles;
class GxSystemConfig;

// Creates the folder when missing and returns it with a trailing "/"; empty
// when it could not be created. The folder becomes an allowed root of the
// file layer. `createdNotice` gets what to tell the player once the game's
// window is up when the folder was made now, else it is emptied.
std::u16string GxPrepareSaveFolder(const GxSystemConfig& config, std::u16string& createdNotice);

// Resets the error counter, points the three logs into `saveFolder`, starts a
// fresh device log and, when asked, fresh error and debug logs.
void GxSetUpLogs(GxLogFiles& logs, const std::u16string& saveFolder, bool cleanErrorLog);
