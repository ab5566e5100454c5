// Cutting, trimming, packing and atlas drawing for image sets.
#include "scene/GxNcImageSetBuild.h"

#include <algorithm>

#include "base/GxString.h"
#include "scene/GxNcRectPacker.h"

namespace {

// One pattern on its way into an atlas.
struct Cut {
    // Index into both images and pictures.
    size_t image = 0;
    GxNcSourceRect rect;     // in the source picture
    GxNcSourceRect trimmed;  // relative to rect
};

std::string SizeText(int64_t width, int64_t height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

// The right and bottom sums are taken in 64 bits, so a huge width or height cannot wrap past the
// check.
bool RectInside(const GxNcSourceRect& rect, const GxImage& picture)
{
    return rect.left >= 0 && rect.top >= 0 && int64_t{rect.left} + rect.width <= picture.width &&
           int64_t{rect.top} + rect.height <= picture.height;
}

// Whole gives one rect covering the picture. Grid splits it row by row: a 256 x 128 picture with 4
// columns and 2 rows gives eight 64 x 64 cells. Any other kind copies the image's own rects.
bool CutImage(const GxNcSourceImage& image, const GxImage& picture, std::vector<GxNcSourceRect>& rects,
              std::string& error)
{
    const auto width = static_cast<int32_t>(picture.width);
    const auto height = static_cast<int32_t>(picture.height);
    rects.clear();
    if (image.cut == GxNcCutKind::Whole) {
        rects.push_back({0, 0, width, height});
    } else if (image.cut == GxNcCutKind::Grid) {
        // A 250-pixel-wide picture split into 4 columns fails here, since 250 % 4 is 2.
        if (width % image.columns != 0 || height % image.rows != 0) {
            error = GxNcDescribeSourceImage(image) + ": grid " + SizeText(image.columns, image.rows) +
                    " does not divide its " + SizeText(width, height) + " pixels evenly";
            return false;
        }
        const int32_t cellWidth = width / image.columns;
        const int32_t cellHeight = height / image.rows;
        for (int32_t row = 0; row < image.rows; ++row) {
            for (int32_t column = 0; column < image.columns; ++column) {
                rects.push_back({column * cellWidth, row * cellHeight, cellWidth, cellHeight});
            }
        }
    } else {
        rects = image.rects;
    }
    // Every mode's rects are checked, so explicit rects reaching past the picture stop the whole
    // build with the first offender named.
    for (const GxNcSourceRect& rect : rects) {
        if (RectInside(rect, picture)) continue;
        error = GxNcDescribeSourceImage(image) + ": rect " + std::to_string(rect.left) + " " +
                std::to_string(rect.top) + " " + std::to_string(rect.width) + " " + std::to_string(rect.height) +
                " lies outside its " + SizeText(width, height) + " pixels";
        return false;
    }
    return true;
}

// The smallest part of `rect` holding every pixel that is not fully
// transparent; a wholly transparent pattern keeps its first pixel so that it
// still has an atlas to name.
GxNcSourceRect TrimTransparent(const GxImage& picture, const GxNcSourceRect& rect)
{
    // Bounds start inverted so the first visible pixel sets all four. If only pixel (3, 5) of a 10
    // x 10 rect is visible, the result is {3, 5, 1, 1}.
    int32_t left = rect.width, top = rect.height, right = -1, bottom = -1;
    for (int32_t y = 0; y < rect.height; ++y) {
        for (int32_t x = 0; x < rect.width; ++x) {
            // The top byte is alpha; any nonzero alpha counts as visible.
            if ((picture.At(rect.left + x, rect.top + y) >> 24) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {0, 0, 1, 1};
    return {left, top, right - left + 1, bottom - top + 1};
}

// Copies the pattern's pixels to (x, y) and repeats its outermost rows and
// columns over `padding` pixels around it.
void DrawExtruded(const GxImage& picture, const Cut& cut, int32_t x, int32_t y, int32_t padding, GxImage& atlas)
{
    const int32_t sourceLeft = cut.rect.left + cut.trimmed.left;
    const int32_t sourceTop = cut.rect.top + cut.trimmed.top;
    // Clamping maps the padding band onto the edge pixels. With padding 2 and a trimmed width of
    // 4, dx -2 to 5 reads columns 0, 0, 0, 1, 2, 3, 3, 3. Samples just outside the pattern's edge
    // then see its own edge.
    for (int32_t dy = -padding; dy < cut.trimmed.height + padding; ++dy) {
        const int32_t sy = sourceTop + std::clamp(dy, 0, cut.trimmed.height - 1);
        for (int32_t dx = -padding; dx < cut.trimmed.width + padding; ++dx) {
            const int32_t sx = sourceLeft + std::clamp(dx, 0, cut.trimmed.width - 1);
            atlas.At(x + dx, y + dy) = picture.At(sx, sy);
        }
    }
}

// Pads the page number to two digits and lower-cases the whole name. Base "Chara" with page 3
// gives "chara_03.png"; page 123 gives "chara_123.png".
std::u16string AtlasName(std::u16string_view baseName, size_t index)
{
    std::string digits = std::to_string(index);
    // Not digits.insert(0, "0"): GCC 12 flags that with a false -Wrestrict
    // warning in optimised builds.
    if (digits.size() < 2) digits = '0' + digits;
    return GxFoldAsciiLower(std::u16string(baseName) + u'_' + GxUtf8ToUtf16(digits) + u".png");
}

GxNcPattern MakePattern(const GxNcSourceImage& image, const Cut& cut, const GxNcPackPlacement& spot,
                        const GxNcBuiltImageSet& set, int32_t padding)
{
    GxNcPattern pattern;
    pattern.m_Left = cut.rect.left;
    pattern.m_Top = cut.rect.top;
    pattern.m_Width = cut.rect.width;
    pattern.m_Height = cut.rect.height;
    pattern.m_CrammedImageIndex = spot.page;
    pattern.m_CrammedOffsetLeft = cut.trimmed.left;
    pattern.m_CrammedOffsetTop = cut.trimmed.top;
    // The placement includes the padding band on every side, so the pixels start padding further
    // in.
    pattern.m_CrammedLeft = spot.x + padding;
    pattern.m_CrammedTop = spot.y + padding;
    pattern.m_CrammedWidth = cut.trimmed.width;
    pattern.m_CrammedHeight = cut.trimmed.height;
    // Without a pivot the centre of the untrimmed rect is used, so a 64 x 48 cut gives 32, 24.
    pattern.m_CenterPosX = image.hasPivot ? image.pivotX : static_cast<float>(cut.rect.width) / 2.0f;
    pattern.m_CenterPosY = image.hasPivot ? image.pivotY : static_cast<float>(cut.rect.height) / 2.0f;
    const GxNcCrammedImage& atlas = set.atlases[spot.page];
    const auto atlasWidth = static_cast<float>(atlas.m_ImageWidth);
    const auto atlasHeight = static_cast<float>(atlas.m_ImageHeight);
    // Each edge is divided by the atlas size. Left 10 and width 20 on a 256-wide atlas give 10/256
    // = 0.0390625 and 30/256 = 0.1171875.
    pattern.m_CrammedRawUV = GxFRect{static_cast<float>(pattern.m_CrammedLeft) / atlasWidth,
                                     static_cast<float>(pattern.m_CrammedTop) / atlasHeight,
                                     static_cast<float>(pattern.m_CrammedLeft + pattern.m_CrammedWidth) / atlasWidth,
                                     static_cast<float>(pattern.m_CrammedTop + pattern.m_CrammedHeight) / atlasHeight};
    // 1 only when trimming removed nothing from the rect.
    pattern.m_NoCutoffFlag = cut.trimmed.width == cut.rect.width && cut.trimmed.height == cut.rect.height ? 1 : 0;
    return pattern;
}

// Cuts follow image order, then rect order. GxNcBuildImageSet relies on this order to pair each
// cut with the packer's placement of the same index.
bool CollectCuts(const std::vector<GxNcSourceImage>& images, const std::vector<GxImage>& pictures, bool trimAll,
                 std::vector<Cut>& cuts, std::string& error)
{
    std::vector<GxNcSourceRect> rects;
    for (size_t i = 0; i < images.size(); ++i) {
        if (!CutImage(images[i], pictures[i], rects, error)) return false;
        for (const GxNcSourceRect& rect : rects) {
            // A cut is trimmed only when the options ask for it and the image itself allows it.
            const bool trim = trimAll && images[i].trim;
            const GxNcSourceRect kept = trim ? TrimTransparent(pictures[i], rect)
                                             : GxNcSourceRect{0, 0, rect.width, rect.height};
            cuts.push_back({i, rect, kept});
        }
    }
    return true;
}

}  // namespace

bool GxNcBuildImageSet(const std::vector<GxNcSourceImage>& images, const std::vector<GxImage>& pictures,
                       std::u16string_view atlasBaseName, const GxNcBuildOptions& options, GxNcBuiltImageSet& set,
                       std::string& error)
{
    // The set is reset first, so a failed build leaves nothing in it apart from the economy flag.
    set = {};
    set.economy = options.economy;
    std::vector<Cut> cuts;
    if (!CollectCuts(images, pictures, options.trim, cuts, error)) return false;
    std::vector<GxNcPackSize> sizes;
    for (const Cut& cut : cuts) {
        // Padding goes on both sides: a 30 x 20 trimmed cut with padding 2 asks for 34 x 24.
        sizes.push_back({cut.trimmed.width + 2 * options.padding, cut.trimmed.height + 2 * options.padding});
    }
    GxNcPackLayout layout;
    size_t failed = 0;
    if (!GxNcPackRectangles(sizes, options.maxAtlasSide, layout, failed)) {
        // A failure index past the last cut is reported as a bad largest side; any other index
        // names the cut that did not fit.
        if (failed >= cuts.size()) {
            error = "the largest atlas side " + std::to_string(options.maxAtlasSide) + " is not a power of two";
        } else {
            error = GxNcDescribeSourceImage(images[cuts[failed].image]) + ": a pattern of " +
                    SizeText(cuts[failed].trimmed.width, cuts[failed].trimmed.height) + " pixels with padding " +
                    std::to_string(options.padding) + " does not fit the largest atlas (" +
                    SizeText(options.maxAtlasSide, options.maxAtlasSide) + ")";
        }
        return false;
    }
    // One atlas record and one blank picture per page. All pixels start as 0, fully transparent.
    for (size_t page = 0; page < layout.pages.size(); ++page) {
        GxNcCrammedImage& atlas = set.atlases.emplace_back();
        atlas.m_FileName = AtlasName(atlasBaseName, page);
        atlas.m_ImageWidth = layout.pages[page].width;
        atlas.m_ImageHeight = layout.pages[page].height;
        GxImage& picture = set.atlasPictures.emplace_back();
        picture.width = static_cast<uint32_t>(atlas.m_ImageWidth);
        picture.height = static_cast<uint32_t>(atlas.m_ImageHeight);
        // The product is taken in size_t, so a large page cannot overflow a 32-bit multiply.
        picture.pixels.assign(size_t{picture.width} * picture.height, 0);
    }
    // Every image gets an origin, even one with no patterns, in image order, so cut.image indexes
    // set.origins directly.
    for (size_t i = 0; i < images.size(); ++i) {
        GxNcOriginImage& origin = set.origins.emplace_back();
        origin.m_FileName = GxFoldAsciiLower(images[i].fileName);
        origin.m_ImageWidth = static_cast<int32_t>(pictures[i].width);
        origin.m_ImageHeight = static_cast<int32_t>(pictures[i].height);
    }
    for (size_t i = 0; i < cuts.size(); ++i) {
        // Placements line up with cuts because the sizes were pushed in cut order.
        const GxNcPackPlacement& spot = layout.placements[i];
        const Cut& cut = cuts[i];
        DrawExtruded(pictures[cut.image], cut, spot.x + options.padding, spot.y + options.padding, options.padding,
                     set.atlasPictures[spot.page]);
        // Each atlas counts the patterns placed on its page.
        ++set.atlases[spot.page].m_Count;
        // MakePattern reads the page's atlas size, which the loop above has already set.
        set.origins[cut.image].patterns.push_back(MakePattern(images[cut.image], cut, spot, set, options.padding));
    }
    return true;
}
