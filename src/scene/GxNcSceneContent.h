// The scene content the core holds for the whole run: the preloaded UI image
// sets and the effect table's projects, and the final release of both
// factories, which must happen while the graphics device still exists.
#pragma once

// Preloads "ui_common.gis", "ui_avgmain.gis" and "ui_iconpool.gis" from the
// UI image set folder and loads the effect table's projects.
void GxLoadSceneContent();
// Empties the image-set pool and the effect pool.
void GxReleaseSceneContent();
// Lists what is still held, then frees every project and image set.
void GxReleaseSceneFactories();
