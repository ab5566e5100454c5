// The game's database tables, their start-up load and the CG lookup that the
// CG gallery and CG unlocking use. The core owns the tables; the parts that
// read them reach the current ones through GxGetDatabases.
#pragma once

#include "base/GxCurrentInstance.h"
#include "data/GxDBTables.h"

struct GxDatabases {
    DBAvgChar avgChar;
    DBBGMMode bgmMode;
    DBCGMode cgMode;
    // For every FileName slot, the text after the image name's "|" in the file.
    DBCGMode cgParams;
    DBRPMode rpMode;
    DBUIModule uiModule;
    DBUILayout uiLayout;
    DBEffect effect;
    GxCurrentInstance<GxDatabases> current{this};
};

// The current tables; null while nobody owns any.
GxDatabases* GxGetDatabases();

// Loads every table from "data/" in start-up order, ignoring failures, then
// splits the CG file names and completes the CG counts.
void GxLoadDatabases(GxDatabases& databases);
// Each FileName "name|x|y" keeps "name"; the parameter table's slot gets
// "x|y" ("|" when there was none).
void GxSplitCGFileNames(DBCGMode& cgMode, DBCGMode& cgParams);
// A zero Count of a row with a first file name becomes the number of its
// non-empty slots 0-30.
void GxCompleteCGCounts(DBCGMode& cgMode);

struct GxCGImageLocation {
    bool found = false;
    int32_t row = 0;
    int32_t slot = 0;
};
// The first row and slot (0-30) whose file name equals `fileName`, ignoring
// the case of ASCII letters.
GxCGImageLocation FindCGImage(const DBCGMode& cgMode, std::u16string_view fileName);
