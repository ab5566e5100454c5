// The author's description of an image set: which pictures of the source
// folder it holds, in order, and how each is cut into patterns. One line per
// picture in a small UTF-8 text file (see docs/image-sets.md).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct GxNcSourceRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
};

enum class GxNcCutKind { Whole, Grid, Rects };

struct GxNcSourceImage {
    std::u16string fileName;  // as written; the set stores it lower-cased
    int line = 0;
    GxNcCutKind cut = GxNcCutKind::Whole;
    int32_t columns = 1;
    int32_t rows = 1;
    std::vector<GxNcSourceRect> rects;
    bool trim = true;
    bool hasPivot = false;
    float pivotX = 0.0f;
    float pivotY = 0.0f;
};

// The description file's name inside the source folder.
inline constexpr char16_t kGxNcDescriptionFileName[] = u"imageset.txt";

// How messages about one picture begin: "line 3: picture \"face.png\"".
std::string GxNcDescribeSourceImage(const GxNcSourceImage& image);

// False with an author-facing message ("line 3: ...") on the first fault.
bool GxNcParseImageSetDescription(std::string_view text, std::vector<GxNcSourceImage>& images, std::string& error);
