// Loaders of files that exist in both forms pick the reader by the first
// byte: "T" (the text tags all begin with it) selects the text reader.
#pragma once

#include <memory>

#include "data/GxContentReaderBase.h"

class GxBinBuffer;

bool GxContentIsTextForm(const void* data, size_t size);
// A reader over `buffer`, which must outlive it.
std::unique_ptr<GxContentReaderBase> GxCreateContentReader(const GxBinBuffer& buffer);
std::unique_ptr<GxContentReaderBase> GxCreateContentReader(const void* data, size_t size);
