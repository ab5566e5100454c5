// Building an image set from decoded source pictures: cutting each picture
// into its patterns, trimming their transparent borders, packing them onto
// power-of-two atlases with extruded edges, and filling in the records the
// loader reads back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/GxImage.h"
#include "scene/GxNcCrammedImageSet.h"
#include "scene/GxNcImageSetDescription.h"

struct GxNcBuildOptions {
    int32_t maxAtlasSide = 2048;  // a power of two
    // Border copied around every packed pattern so linear filtering never
    // samples a neighbour.
    int32_t padding = 1;
    bool trim = true;
    bool economy = false;
};

struct GxNcBuiltImageSet {
    bool economy = false;
    std::vector<GxNcCrammedImage> atlases;
    std::vector<GxImage> atlasPictures;  // one per atlas record
    std::vector<GxNcOriginImage> origins;
};

// `pictures` holds one decoded picture per description entry. Atlas records
// are named atlasBaseName + "_00.png", "_01.png", ... False with an
// author-facing message on a cut outside its picture or a pattern too big
// for the largest atlas.
bool GxNcBuildImageSet(const std::vector<GxNcSourceImage>& images, const std::vector<GxImage>& pictures,
                       std::u16string_view atlasBaseName, const GxNcBuildOptions& options, GxNcBuiltImageSet& set,
                       std::string& error);
