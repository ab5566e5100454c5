// A content stream holding every value type once, shared by the content
// tests and by the program that makes the fuzz targets' seed corpus.
#pragma once

#include <string_view>

#include "base/GxGeometry.h"

class GxContentWriterBase;

inline const GxMatrix kGxSampleMatrix = {{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, -16.5f}}};

// Header `tag` version 7, then every type with values that survive the six
// decimals of the text form, a list, a tree and an empty byte block, and
// finally the S32 "m_Last" = 42.
void GxWriteEveryContentType(GxContentWriterBase& w, std::string_view tag = "TEST");
