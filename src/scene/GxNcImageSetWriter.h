// Writes image-set records as a content document, in the order and with the
// names the loader reads them.
#pragma once

#include <string>
#include <vector>

#include "scene/GxNcCrammedImageSet.h"

class GxContentWriterBase;

// `textForm` picks the header tag that matches the writer's form. False when
// any write fails.
bool GxNcWriteImageSet(GxContentWriterBase& out, bool textForm, bool economy,
                       const std::vector<GxNcCrammedImage>& atlases, const std::vector<GxNcOriginImage>& origins);

// The whole document in memory, binary or text.
bool GxNcSerializeImageSet(bool textForm, bool economy, const std::vector<GxNcCrammedImage>& atlases,
                           const std::vector<GxNcOriginImage>& origins, std::string& bytes);
