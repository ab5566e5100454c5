/*
 * Builds a pack file from items that are either bytes in memory or files read from disk at write
 * time. Write works in three passes: it learns every size, builds the directory with each entry's
 * offset from the data base, then writes the header, the directory and each item's data in order.
 * When scrambling is chosen, it is applied to each directory entry and to each item's data
 * separately from position 0, which is how the reader restores them.
 */
#include "data/GxPackWriter.h"

#include <cstring>
#include <fstream>

#include "base/GxString.h"
#include "data/GxPackFormat.h"
#include "data/GxPackScramble.h"

namespace {

// Our packs say who made them in the bytes the reader does not examine.
constexpr char kIdentifier[12] = {'G', 'X', 'P', 'A', 'C', 'K', 0, 0, 1, 0, 0, 0};

// Reads the whole file; the size limit matches the 32-bit size field of a directory entry.
bool ReadSource(const std::string& path, std::vector<uint8_t>& bytes, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (bytes.size() > UINT32_MAX) {
        error = "file too large for a pack entry: " + path;
        return false;
    }
    return true;
}

}  // namespace

void GxPackWriter::AddBytes(std::u16string name, std::vector<uint8_t> bytes, GxFileTime fileTime)
{
    m_Items.push_back({std::move(name), std::move(bytes), {}, fileTime});
}

void GxPackWriter::AddFile(std::u16string name, std::string nativeSourcePath, GxFileTime fileTime)
{
    // An empty byte vector together with a source path marks an item to be read from disk; Write
    // tells the two kinds apart by whether the path is empty.
    m_Items.push_back({std::move(name), {}, std::move(nativeSourcePath), fileTime});
}

std::vector<uint8_t> GxPackWriter::EncodeName(const std::u16string& name) const
{
    std::vector<uint8_t> out;
    if (m_Options.wideNames) {
        for (char16_t c : name) {
            out.push_back(static_cast<uint8_t>(c & 0xFF));
            out.push_back(static_cast<uint8_t>(c >> 8));
        }
        // A zero unit ends a wide name and a zero byte ends an ANSI name, as the directory parser
        // requires.
        out.insert(out.end(), {0, 0});
    } else {
        const std::string ansi = GxUtf16ToAnsi(name);
        out.assign(ansi.begin(), ansi.end());
        out.push_back(0);
    }
    return out;
}

bool GxPackWriter::Write(const std::string& nativeOutPath, std::string& error) const
{
    // Sizes first: the directory holds every entry's offset before any data.
    std::vector<uint64_t> sizes;
    for (const Item& item : m_Items) {
        if (item.sourcePath.empty()) {
            sizes.push_back(item.bytes.size());
            continue;
        }
        // Opening at the end makes tellg return the file size without reading the data.
        std::ifstream probe(item.sourcePath, std::ios::binary | std::ios::ate);
        if (!probe) {
            error = "cannot read " + item.sourcePath;
            return false;
        }
        sizes.push_back(static_cast<uint64_t>(probe.tellg()));
    }

    std::vector<uint8_t> directory;
    uint64_t dataOffset = 0;
    for (size_t i = 0; i < m_Items.size(); ++i) {
        if (sizes[i] > UINT32_MAX) {
            error = "file too large for a pack entry";
            return false;
        }
        const std::vector<uint8_t> name = EncodeName(m_Items[i].name);
        std::vector<uint8_t> entry(kGxPackEntryFixedSize, 0);
        // The stated entry size covers the fixed part plus the encoded name, so the reader can
        // step to the next entry.
        GxWriteLE32(entry.data(), static_cast<uint32_t>(kGxPackEntryFixedSize + name.size()));
        GxWriteLE32(entry.data() + 4, static_cast<uint32_t>(sizes[i]));
        GxWriteLE64(entry.data() + 16, m_Items[i].fileTime);
        // Offsets accumulate from zero, relative to the data base: items of 10 and 20 bytes get
        // offsets 0 and 10.
        GxWriteLE64(entry.data() + 24, dataOffset);
        entry.insert(entry.end(), name.begin(), name.end());
        if (m_Options.scramble) {
            GxPackScramble(entry.data(), entry.size(), 0);
        }
        directory.insert(directory.end(), entry.begin(), entry.end());
        dataOffset += sizes[i];
    }
    if (directory.size() > UINT32_MAX) {
        error = "directory too large";
        return false;
    }

    GxPackHeader header;
    std::memcpy(header.raw, kIdentifier, sizeof(kIdentifier));
    header.wideNames = m_Options.wideNames ? 1 : 0;
    header.scrambled = m_Options.scramble ? 1 : 0;
    header.entryCount = static_cast<uint32_t>(m_Items.size());
    header.directorySize = static_cast<uint32_t>(directory.size());
    // Data starts right after the header and the directory; a 100-byte directory gives 48 + 100 =
    // 148.
    header.dataBase = kGxPackHeaderSize + directory.size();
    uint8_t raw[kGxPackHeaderSize];
    GxEncodePackHeader(header, raw);

    std::ofstream out(nativeOutPath, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot create " + nativeOutPath;
        return false;
    }
    out.write(reinterpret_cast<const char*>(raw), sizeof(raw));
    out.write(reinterpret_cast<const char*>(directory.data()), static_cast<std::streamsize>(directory.size()));
    for (size_t i = 0; i < m_Items.size(); ++i) {
        std::vector<uint8_t> loaded;
        const std::vector<uint8_t>* bytes = &m_Items[i].bytes;
        if (!m_Items[i].sourcePath.empty()) {
            if (!ReadSource(m_Items[i].sourcePath, loaded, error)) {
                return false;
            }
            // The directory was already built with the probed size, so a source that has changed
            // since then cannot be written.
            if (loaded.size() != sizes[i]) {
                error = "file changed while packing: " + m_Items[i].sourcePath;
                return false;
            }
            bytes = &loaded;
        }
        // The data is copied before scrambling, so the items stay unchanged in this const method.
        std::vector<uint8_t> data = *bytes;
        if (m_Options.scramble) {
            GxPackScramble(data.data(), data.size(), 0);
        }
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
    out.close();
    // Stream errors are sticky, so this single test after close catches a failure in any earlier
    // write.
    if (!out) {
        error = "write failed: " + nativeOutPath;
        return false;
    }
    return true;
}
