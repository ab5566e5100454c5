// Schema-free copying of content files value by value, so one form can be
// turned into the other (the gxcontent tool) and readers can be exercised on
// any input (the fuzz targets).
#pragma once

#include <cstddef>
#include <string>

class GxContentReaderBase;
class GxContentWriterBase;

// Copies values until the end of the data or the first failed read or write.
// Names are not known to the binary form, so they are written empty.
bool GxContentCopyValues(GxContentReaderBase& reader, GxContentWriterBase& writer);

// The header tag stored at the start of a content file in either form.
std::string GxContentStoredTag(const void* data, size_t size);

// Converts a whole file with a header into the form of `writer`. A tag that
// begins with the letter of the source form ("B" binary, "T" text) gets the
// letter of the target form; the text reader does not check names.
bool GxContentConvert(const void* data, size_t size, GxContentWriterBase& writer, bool toText);
