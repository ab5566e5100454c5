// Listing an image set's records as text.
#include "scene/GxNcImageSetListing.h"

#include <sstream>

#include "base/GxFormat.h"
#include "base/GxString.h"
#include "scene/GxNcCrammedImageSet.h"

namespace {

// Pivot values are formatted as 'g' with 6 significant digits, then turned from UTF-16 into UTF-8.
std::string Number(float value)
{
    return GxUtf16ToUtf8(GxFormatDouble(value, 'g', 6));
}

// One line per pattern: source position and size, atlas index, packed position and size, the
// offset, then the pivot. For example: "pattern 0: 0,0 32x32 atlas 0 at 1,1 30x28 offset 2,4 pivot
// 0.5,0.5".
void ListPattern(std::ostringstream& out, size_t index, const GxNcPattern& p)
{
    out << "    pattern " << index << ": " << p.m_Left << "," << p.m_Top << " " << p.m_Width << "x" << p.m_Height
        << " atlas " << p.m_CrammedImageIndex << " at " << p.m_CrammedLeft << "," << p.m_CrammedTop << " "
        << p.m_CrammedWidth << "x" << p.m_CrammedHeight << " offset " << p.m_CrammedOffsetLeft << ","
        << p.m_CrammedOffsetTop << " pivot " << Number(p.m_CenterPosX) << "," << Number(p.m_CenterPosY)
        << "\n";
}

}  // namespace

// Writes the economy flag, then the atlas count and each atlas with its pattern count, then each
// origin image followed by its patterns. Pattern indices restart at 0 for each image.
std::string GxNcListImageSet(const GxNcCrammedImageSet& set)
{
    std::ostringstream out;
    out << "economy mode: " << (set.IsEconomyMode() ? "on" : "off") << "\n";
    const auto& atlases = set.GetCrammedImages();
    out << "atlases: " << atlases.size() << "\n";
    for (size_t i = 0; i < atlases.size(); ++i) {
        const GxNcCrammedImage& atlas = atlases[i];
        out << "  atlas " << i << ": " << GxUtf16ToUtf8(atlas.m_FileName) << " " << atlas.m_ImageWidth << "x"
            << atlas.m_ImageHeight << ", " << atlas.m_Count << " patterns\n";
    }
    const auto& images = set.GetOriginImages();
    out << "images: " << images.size() << "\n";
    for (const GxNcOriginImage& image : images) {
        out << "  " << GxUtf16ToUtf8(image.m_FileName) << " " << image.m_ImageWidth << "x" << image.m_ImageHeight
            << ", " << image.patterns.size() << " patterns\n";
        for (size_t i = 0; i < image.patterns.size(); ++i) ListPattern(out, i, image.patterns[i]);
    }
    return out.str();
}
