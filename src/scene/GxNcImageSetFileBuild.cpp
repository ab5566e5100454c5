// Reading a source folder and writing a built image set with its atlases.
#include "scene/GxNcImageSetFileBuild.h"

#include <vector>

#include "base/GxString.h"
#include "gfx/GxPngCodec.h"
#include "platform/GxPlatformFile.h"
#include "scene/GxNcImageSetWriter.h"
#include "scene/GxNcNames.h"

namespace {

// Fails when the file cannot be opened, its size is unknown or too large for size_t, or fewer
// bytes arrive than its size.
bool ReadNativeFile(std::u16string_view path, std::vector<uint8_t>& bytes)
{
    GxNativeFile file;
    if (!file.OpenRead(path)) return false;
    const std::optional<uint64_t> size = file.GetSize();
    if (!size || *size > SIZE_MAX) return false;
    bytes.resize(static_cast<size_t>(*size));
    return file.Read(bytes.data(), bytes.size()) == bytes.size();
}

// A '/' is added only between a non-empty folder and the name when the folder has no trailing
// separator: ("src", "a.png") gives "src/a.png", and ("", "a.png") gives "a.png".
std::u16string InFolder(std::u16string_view folder, std::u16string_view name)
{
    std::u16string path(folder);
    if (!path.empty() && path.back() != u'/' && path.back() != u'\\') path += u'/';
    return path + std::u16string(name);
}

// Appends one decoded picture per description entry, in order, so pictures[i] matches images[i] as
// GxNcBuildImageSet expects. It stops at the first missing or undecodable file, and the byte
// buffer is reused across files.
bool LoadPictures(std::u16string_view folder, const std::vector<GxNcSourceImage>& images,
                  std::vector<GxImage>& pictures, std::string& error)
{
    std::vector<uint8_t> bytes;
    for (const GxNcSourceImage& image : images) {
        const std::string where = GxNcDescribeSourceImage(image);
        const std::u16string path = InFolder(folder, image.fileName);
        if (!ReadNativeFile(path, bytes)) {
            error = where + " is missing (" + GxUtf16ToUtf8(path) + ")";
            return false;
        }
        if (!DecodePng(bytes.data(), bytes.size(), pictures.emplace_back())) {
            error = where + " is not a readable PNG picture";
            return false;
        }
    }
    return true;
}

bool WriteFile(std::u16string_view path, const void* data, size_t size, std::string& error)
{
    if (GxPlatformWriteFileAtomically(path, data, size)) return true;
    error = "cannot write " + GxUtf16ToUtf8(path);
    return false;
}

// Missing folders on the way to the outputs are made; a folder that cannot be
// made shows as the write failing.
void MakeFolders(std::u16string_view folder)
{
    // The search starts at index 1 so a leading separator makes no empty folder. Each prefix
    // ending before a separator is made in turn: "out/sets/" gives "out", then "out/sets".
    for (size_t end = folder.find_first_of(u"/\\", 1); end != std::u16string_view::npos;
         end = folder.find_first_of(u"/\\", end + 1)) {
        const std::u16string_view part = folder.substr(0, end);
        if (!GxPlatformIsDirectory(part)) GxPlatformCreateDirectory(part);
    }
}

}  // namespace

// "out/Hero.set" gives "hero". Only the last extension is cut, so "a.b.c" gives "a.b", and dot > 0
// keeps a name such as ".set" whole.
std::u16string GxNcImageSetBaseName(std::u16string_view setPath)
{
    std::u16string name(setPath.substr(GxNcDirectoryPart(setPath).size()));
    const size_t dot = name.rfind(u'.');
    if (dot != std::u16string::npos && dot > 0) name.resize(dot);
    return GxFoldAsciiLower(name);
}

bool GxNcBuildImageSetFiles(std::u16string_view sourceFolder, std::u16string_view setPath,
                            const GxNcBuildOptions& options, bool textForm, std::string& error)
{
    const std::u16string descriptionPath = InFolder(sourceFolder, kGxNcDescriptionFileName);
    std::vector<uint8_t> description;
    // Reading, parsing, decoding, packing, encoding and serializing all happen in memory before
    // any file is written.
    if (!ReadNativeFile(descriptionPath, description)) {
        error = "cannot read " + GxUtf16ToUtf8(descriptionPath);
        return false;
    }
    std::vector<GxNcSourceImage> images;
    const std::string_view text(reinterpret_cast<const char*>(description.data()), description.size());
    if (!GxNcParseImageSetDescription(text, images, error)) {
        // Puts the description's path before the parser's "line N: ..." message.
        error = GxUtf16ToUtf8(descriptionPath) + " " + error;
        return false;
    }
    std::vector<GxImage> pictures;
    GxNcBuiltImageSet set;
    if (!LoadPictures(sourceFolder, images, pictures, error) ||
        !GxNcBuildImageSet(images, pictures, GxNcImageSetBaseName(setPath), options, set, error)) {
        return false;
    }
    // Every atlas is encoded before the first write, so an encoding failure leaves all files
    // untouched. atlasPictures[i] pairs with atlases[i].
    std::vector<std::vector<uint8_t>> atlasFiles(set.atlasPictures.size());
    for (size_t i = 0; i < atlasFiles.size(); ++i) {
        const GxImage& picture = set.atlasPictures[i];
        if (!EncodePng(picture.pixels.data(), picture.width, picture.height, atlasFiles[i])) {
            error = "cannot encode atlas " + GxUtf16ToUtf8(set.atlases[i].m_FileName);
            return false;
        }
    }
    std::string document;
    if (!GxNcSerializeImageSet(textForm, set.economy, set.atlases, set.origins, document)) {
        error = "cannot serialize the set";
        return false;
    }
    // The set goes last: until it is replaced, the old one stays readable.
    const std::u16string folder = GxNcDirectoryPart(setPath);
    // Errors from making folders are not checked here; they appear as the first write failing.
    MakeFolders(folder);
    for (size_t i = 0; i < atlasFiles.size(); ++i) {
        // Atlas writes stop at the first failure, and the set file is then not written.
        if (!WriteFile(folder + set.atlases[i].m_FileName, atlasFiles[i].data(), atlasFiles[i].size(), error)) {
            return false;
        }
    }
    return WriteFile(setPath, document.data(), document.size(), error);
}
