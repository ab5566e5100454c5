// Writes layer-animation projects in either content form from their records,
// for the scene tests, the benchmark and the fuzz seeds.
#pragma once

#include <string>

#include "scene/GxNcProject.h"

class GxContentWriterBase;

void GxWriteTestProject(GxContentWriterBase& out, const GxNcProject& project, bool text);
// Writes to `path` (relative to the current directory).
bool GxWriteTestProject(const std::string& path, const GxNcProject& project, bool text);

// Shorthands for building records.
GxNcVectorKey GxTestVectorKey(int32_t time, GxVector4 value, uint32_t interMode = 1, float param = 0.0f);
GxNcImageKey GxTestPatternKey(int32_t time, const char16_t* imageSet, const char16_t* file, int32_t pattern = 0);
// Appends a motion 60 frames long, to the last group when it has `group`'s
// name, else to a new group.
GxNcMotion& GxAddTestMotion(GxNcProject& project, const char16_t* group, const char16_t* name);
GxNcLayerNode* GxAddTestNode(GxNcMotion& motion, const char16_t* layerName, GxNcLayerNode* parent = nullptr);
