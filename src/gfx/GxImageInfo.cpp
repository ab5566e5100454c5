// Picture information by name (PNG and DDS from their headers) or by content.
#include "gfx/GxImageInfo.h"

#include "base/GxLog.h"
#include "base/GxString.h"
#include "data/GxFile.h"
#include "data/GxFileHandle.h"
#include "gfx/GxGraphics.h"
#include "gfx/GxGraphicsNames.h"
#include "gfx/GxImageDecode.h"

namespace {

// Compares the part from the last dot, folded by GxFoldAsciiLower, with extension, so extension is
// passed with its dot and in lower case; "a.PNG" matches u".png", and a path without a dot matches
// nothing.
bool HasExtension(std::u16string_view path, std::u16string_view extension)
{
    const size_t dot = path.rfind(u'.');
    return dot != std::u16string_view::npos && GxFoldAsciiLower(path.substr(dot)) == extension;
}

// Reads the `count` leading bytes of the file.
bool ReadHeaderBytes(std::u16string_view path, uint8_t* buffer, uint32_t count)
{
    GxFileHandle file;
    if (!file.Open(path)) {
        ErrorLog(u"Error/GetInfoFromFile Open error(Name:\"%s\")\n", path);
        return false;
    }
    // Any read that returns fewer than count bytes is reported as a read error, so a file shorter
    // than the header read fails here.
    if (file.Read(buffer, count) != count) {
        ErrorLog(u"Error/GetInfoFromFile Read error(Name:\"%s\")\n", path);
        return false;
    }
    return true;
}

}  // namespace

// The extension picks the reader: .png and .dds files have only their header read and checked for
// the matching signature, while any other name loads the whole file and lets PeekImageSize
// recognise it by content. info is reset first and is written only on success.
bool GetInfoFromFile(std::u16string_view path, GxImageInfo& info)
{
    info = GxImageInfo();
    GxImageInfo found;
    if (HasExtension(path, u".png")) {
        uint8_t header[32];
        if (!ReadHeaderBytes(path, header, sizeof(header))) return false;
        if (!IsPngSignature(header, sizeof(header))) {
            ErrorLog(u"Error/GetInfoFromFile This file is not PNG image(Name:\"%s\")\n", path);
            return false;
        }
        // The 32 bytes cover the signature plus the IHDR width and height at offsets 16 and 20;
        // depth is then set to 0, the value GxImageInfo gives PNG.
        PeekImageSize(header, sizeof(header), found.width, found.height, found.depth);
        found.depth = 0;
    } else if (HasExtension(path, u".dds")) {
        uint8_t header[128];
        if (!ReadHeaderBytes(path, header, sizeof(header))) return false;
        if (!IsDdsMagic(header, sizeof(header))) {
            ErrorLog(u"Error/GetInfoFromFile This file is not DDS image(Name:\"%s\")\n", path);
            return false;
        }
        PeekImageSize(header, sizeof(header), found.width, found.height, found.depth);
    } else {
        GxBinBuffer buffer;
        if (!GxFileLoad(buffer, path, true, true) ||
            !PeekImageSize(buffer.GetData(), buffer.GetSize(), found.width, found.height, found.depth)) {
            ErrorLog(u"Error/GetInfoFromFile Failed(Name:\"%s\")\n", path);
            return false;
        }
    }
    info = found;
    return true;
}

bool GetInfoFromMemory(const uint8_t* bytes, size_t size, GxImageInfo& info)
{
    info = GxImageInfo();
    GxImageInfo found;
    if (!PeekImageSize(bytes, size, found.width, found.height, found.depth)) {
        // Only the low 32 bits of the address are logged.
        ErrorLog(u"Error/GetInfoFromMemory Failed(Addr:%08x,size:%u,%s)\n",
                 static_cast<uint32_t>(reinterpret_cast<uintptr_t>(bytes)), static_cast<uint32_t>(size),
                 GxResultCodeText(kGxErrInvalidData));
        return false;
    }
    // Matches GetInfoFromFile: PNG reports depth 0, while formats read through stb_image report 1.
    if (IsPngSignature(bytes, size)) found.depth = 0;
    info = found;
    return true;
}
