// Sample content shared by the tests and by the program that makes the fuzz
// targets' seed corpus: a stream of every value type and a script image.
#pragma once

#include <string_view>

#include "base/GxGeometry.h"
#include "script/GxOvinDefinitions.h"

class GxContentWriterBase;
class GxOvin;

inline const GxMatrix kGxSampleMatrix = {{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, -16.5f}}};

// Header `tag` version 7, then every type with values that survive the six
// decimals of the text form, a list, a tree and an empty byte block, and
// finally the S32 "m_Last" = 42.
void GxWriteEveryContentType(GxContentWriterBase& w, std::string_view tag = "TEST");

GxOvinToken GxSampleToken(uint16_t type, int64_t value = 0, std::u16string_view text = {});
GxOvinLabelDefinition GxSampleLabel(std::u16string name, std::u16string script, int32_t line);
// Two scripts with every kind of image record, an empty line and tokens
// with and without their optional parts.
void GxBuildSampleImage(GxOvin& ovin);
