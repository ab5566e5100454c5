// Feeds any bytes to the image-set loader the way the factory reads a file
// (reader chosen by the first byte, header, records, atlas resolution), then
// looks an image up and lists the set.
#include "data/GxContentReaderSelect.h"
#include "scene/GxNcCrammedImageSet.h"
#include "scene/GxNcImageSetListing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || (data[0] != 'T' && data[0] != 'B')) return 0;
    std::unique_ptr<GxContentReaderBase> reader = GxCreateContentReader(data, size);
    uint32_t version = 0;
    if (!reader->ReadHeader(data[0] == 'T' ? "TGIMGSET" : "BGIMGSET", version)) return 0;
    GxNcCrammedImageSet set(u"fuzz.gis", u"fuzz.gis");
    if (!set.Read(*reader)) return 0;
    set.ResolveAtlases();
    FindOriginImage(&set, u"a.png");
    GxNcListImageSet(set);
    return 0;
}
