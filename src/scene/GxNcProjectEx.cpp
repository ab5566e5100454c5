// Loading a project file, taking its image sets and tying every image key to
// the picture or nested motion it names.
#include "scene/GxNcProjectEx.h"

#include "base/GxLog.h"
#include "base/GxString.h"
#include "data/GxBinBuffer.h"
#include "data/GxContentReaderSelect.h"
#include "data/GxFile.h"
#include "scene/GxNcCrammedImageSetFactory.h"
#include "scene/GxNcNames.h"
#include "scene/GxNcProjectCheck.h"

namespace {

// Lower-cased, with a "/" unless empty or already ending in a separator.
std::u16string FolderName(std::u16string_view folder)
{
    std::u16string result = GxFoldAsciiLower(folder);
    // A separator is added only to non-empty names, so a path with no directory part gives an
    // empty folder. "Data\\Img" becomes "data\\img/".
    if (!result.empty() && result.back() != u'/' && result.back() != u'\\') result += u'/';
    return result;
}

std::u16string_view FileNamePart(std::u16string_view path)
{
    // A colon also counts as a separator, so "c:a.set" and "sets/a.set" both give "a.set". With no
    // separator the whole path is the name.
    const size_t last = path.find_last_of(u"\\/:");
    return last == std::u16string_view::npos ? path : path.substr(last + 1);
}

}  // namespace

GxNcProjectEx::GxNcProjectEx(GxNcCrammedImageSetFactory& imageSets) : m_ImageSets(imageSets)
{
    // The count starts at one for whoever created the project, and Load leaves it at that level.
    AddRef();
}

GxNcProjectEx::~GxNcProjectEx()
{
    ReleaseAll();
    ReleaseImageSets();
}

void GxNcProjectEx::Release()
{
    GxObjectRefCountNotAutoDelete::Release();
    // The base release does not delete at zero, so the object stays alive with only its content
    // dropped, ready for another Load.
    if (GetRefCount() > 0) return;
    ReleaseImageSets();
    ClearContent();
    m_ProjectFolder.clear();
    m_ImageSetFolder.clear();
}

void GxNcProjectEx::ReleaseImageSets()
{
    for (const std::u16string& name : m_ImageSetNames) m_ImageSets.ReleaseByName(name);
    m_ImageSetNames.clear();
}

bool GxNcProjectEx::Load(std::u16string_view path, std::u16string_view imageSetFolder, bool loadTexturesNow)
{
    // Release and AddRef bracket the read so the count ends where it began. When this was the only
    // reference, the old image sets and records are cleared first. AddRef runs before the failure
    // return, so a failed load keeps its reference too.
    Release();
    m_ProjectFolder = FolderName(GxNcDirectoryPart(path));
    m_ImageSetFolder = FolderName(imageSetFolder);
    const bool read = ReadFile(GxNcReplaceExtension(path, u"gnc"));
    AddRef();
    if (!read) return false;
    // Image sets must be requested before keys are resolved, since ResolveOriginImage looks them
    // up through the factory. Loops can only be cut once nested motions are resolved.
    LoadImageSets(loadTexturesNow);
    ResolveImageKeys();
    GxNcCutNestedMotionLoops(*this);
    return true;
}

bool GxNcProjectEx::ReadFile(std::u16string_view path)
{
    GxBinBuffer buffer;
    if (!GxFileLoad(buffer, path, true, false)) return false;
    std::unique_ptr<GxContentReaderBase> reader = GxCreateContentReader(buffer);
    uint32_t version = 0;
    // The header tag is chosen by whether the buffer is in text form. The version read here is not
    // used further.
    if (!reader->ReadHeader(GxContentIsTextForm(buffer.GetData(), buffer.GetSize()) ? "TNCPROJ" : "BNCPROJ", version)) {
        return false;
    }
    GxNcProject::Read(*reader);
    // Bad keys are dropped straight after reading, before any key is tied to an image or motion.
    GxNcDropBadKeys(*this);
    return true;
}

void GxNcProjectEx::LoadImageSets(bool loadTexturesNow)
{
    for (const std::u16string& name : imageSetFileNames) {
        std::u16string path = m_ImageSetFolder;
        path += FileNamePart(name);
        // The path is recorded before the request, so ReleaseImageSets later hands back each set
        // by exactly this path. The set returned here is not kept.
        m_ImageSetNames.push_back(path);
        m_ImageSets.GetCrammedImageSet(path, loadTexturesNow);
    }
}

void GxNcProjectEx::ResolveImageKeys()
{
    GxNcForEachLayer(*this, [&](const GxNcMotionGroup& group, const GxNcMotion& motion, GxNcLayerTrack& layer) {
        for (GxNcImageKey& key : layer.imageKeys) {
            ResolveOriginImage(group, motion, layer, key);
            ResolveNestedMotion(group, motion, layer, key);
        }
    });
}

void GxNcProjectEx::ResolveOriginImage(const GxNcMotionGroup& group, const GxNcMotion& motion,
                                       const GxNcLayerTrack& layer, GxNcImageKey& key) const
{
    // Both names are required; otherwise originImage is left as it was and nothing is logged.
    if (key.m_ImageSetName.empty() || key.m_ImageFileName.empty()) return;
    key.originImage =
        FindOriginImage(m_ImageSets.Find(m_ImageSetFolder + key.m_ImageSetName), key.m_ImageFileName);
    if (key.originImage) return;
    WarningLog(u"画像が存在しません MotionGroup:%s Motion:%s Layer:%s Time:%d -> ImageSet:%s File:%s\n",
               group.m_MotionGroupName, motion.m_MotionName, layer.m_LayerName, key.m_Time, key.m_ImageSetName,
               key.m_ImageFileName);
}

void GxNcProjectEx::ResolveNestedMotion(const GxNcMotionGroup& group, const GxNcMotion& motion,
                                        const GxNcLayerTrack& layer, GxNcImageKey& key) const
{
    if (key.m_MotionGroupName.empty()) return;
    key.motion = FindMotion(FindMotionGroup(this, key.m_MotionGroupName), key.m_MotionName);
    if (key.motion) return;
    WarningLog(u"KeyFrameが存在しないモーションを参照しています MotionGroup:%s Motion:%s Layer:%s Time:%d -> "
               u"MotionGroup:%s Motion:%s\n",
               group.m_MotionGroupName, motion.m_MotionName, layer.m_LayerName, key.m_Time, key.m_MotionGroupName,
               key.m_MotionName);
}
