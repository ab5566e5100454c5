// Setting a layer's content: every change finishes the pending actions,
// moves to the other slot, loads the new content there and fades the old
// one out (or drops it at once); reloading rebuilds a loaded game's
// resources from the stored names.
#include "base/GxLog.h"
#include "base/GxString.h"
#include "data/GxFile.h"
#include "data/GxSystemConfig.h"
#include "scene/GxLayerScreen.h"
#include "scene/GxNcCrammedImageSet.h"
#include "scene/GxNcProjectEx.h"
#include "scene/GxNcSceneContent.h"
#include "scene/GxTaskLayer.h"
#include "task/GxTaskManage.h"

namespace {

// Tried after the stored name, in this order, when a saved picture is reloaded.
constexpr std::u16string_view kPictureExtensions[] = {u".png", u".dds", u".tga", u".jpg", u".bmp"};

// Returns null instead of a half-made texture when CreateFromFile fails, so callers test the
// pointer.
std::unique_ptr<GxTextureFlex> LoadFlexPicture(std::u16string_view path)
{
    auto picture = std::make_unique<GxTextureFlex>();
    if (!picture->CreateFromFile(path, 0, kGxFilterNone)) {
        return nullptr;
    }
    return picture;
}

// The stored name, then the name with each picture extension; empty when
// none exists.
std::u16string FindSavedPicture(const std::u16string& name)
{
    // Example: for u"bg/title" it checks u"bg/title", then u"bg/title.png", u"bg/title.dds" and so
    // on; the first one that exists wins.
    if (GxFileExists(name)) {
        return name;
    }
    for (std::u16string_view extension : kPictureExtensions) {
        std::u16string candidate = name + std::u16string(extension);
        if (GxFileExists(candidate)) {
            return candidate;
        }
    }
    return {};
}

// A content that failed to load leaves its slot empty.
bool KeepIfLoaded(GxLayerContent& content, bool loaded)
{
    // Clear also resets m_ContentType to empty, so Draw skips the slot.
    if (!loaded) {
        content.Clear();
    }
    return loaded;
}

}  // namespace

GxLayerContent& GxTaskLayer::BeginContentChange()
{
    // Pending actions finish before the slot changes.
    FinishActions();
    // Toggles between the two slots: 0 becomes 1 and 1 becomes 0.
    m_IndexPos = (m_IndexPos + 1) % 2;
    GxLayerContent& content = GetCurrentContent();
    // The slot taken was not the current one, so it holds what was set two changes ago; it is
    // emptied before the new content is filled in.
    content.Clear();
    return content;
}

void GxTaskLayer::EndContentChange(int transitMs)
{
    // When Start leaves no transit running, the old slot is cleared at once instead of being faded
    // out.
    m_Transit.Start(transitMs);
    if (!m_Transit.m_Transit) {
        OldContent().Clear();
    }
}

bool GxTaskLayer::SetProjectContent(std::u16string_view file, std::u16string_view imageSetFolder,
                                    std::u16string_view groupName, std::u16string_view motionName, int startFrame,
                                    int transitMs)
{
    GxLayerContent& content = BeginContentChange();
    // The names are set before LoadProject, which reads the file and the image set folder from the
    // content.
    content.m_ContentFileName = file;
    content.m_ImageName = imageSetFolder;
    content.m_MotionGroupName = groupName;
    // LoadProject can succeed with a null project; the empty-group branch below catches that case.
    bool ok = LoadProject(content);
    const GxNcProjectEx* project = content.GetProject();
    // An empty group name takes the project's first motion group, while a named group must exist
    // in the project.
    if (ok && content.m_MotionGroupName.empty()) {
        ok = project && !project->motionGroups.empty();
        if (ok) {
            content.m_MotionGroupName = project->motionGroups.front()->m_MotionGroupName;
        } else {
            ErrorLog(u"GxTaskLayer:モーショングループがありません(File=%s)\n", file);
        }
    } else if (ok && !FindMotionGroup(project, content.m_MotionGroupName)) {
        ErrorLog(u"GxTaskLayer:モーショングループが見つかりません(File=%s Group=%s)\n", file, groupName);
        ok = false;
    }
    // The type, start frame and motion name are set only on success; the motion name is not
    // checked here.
    if (KeepIfLoaded(content, ok)) {
        content.m_ContentType = kGxContentProject;
        content.m_FrameCount = startFrame;
        content.m_MotionName = motionName;
    }
    EndContentChange(transitMs);
    return ok;
}

bool GxTaskLayer::LoadProject(GxLayerContent& content)
{
    GxNcProjectFactory* projects = GxGetProjectFactory();
    if (!projects) {
        ErrorLog(u"GxTaskLayer:プロジェクトを読み込めません(File=%s)\n", content.m_ContentFileName);
        return false;
    }
    // Returns true whenever a factory exists, even if GetProject gave null; Reload also calls this
    // and ignores the result.
    content.HoldProject(*projects, projects->GetProject(content.m_ContentFileName, content.m_ImageName, true));
    return true;
}

bool GxTaskLayer::SetPatternContent(std::u16string_view imageSetName, std::u16string_view originImageName,
                                    int patternIndex, int transitMs)
{
    GxLayerContent& content = BeginContentChange();
    content.m_ContentFileName = imageSetName;
    // The origin image name is stored folded to lower-case ASCII, so both the saved name and the
    // later lookup use the folded form.
    content.m_ImageName = GxFoldAsciiLower(originImageName);
    content.m_PatternIndex = patternIndex;
    const bool ok = KeepIfLoaded(content, LoadPattern(content));
    if (ok) {
        // LoadPattern returned true only with patternIndex inside originImage->patterns, so this
        // index is in range.
        const GxNcPattern& pattern = content.originImage->patterns[static_cast<size_t>(patternIndex)];
        content.m_ContentType = kGxContentPattern;
        // A pattern content takes its size from the pattern, not from the image set.
        content.m_Width = pattern.m_Width;
        content.m_Height = pattern.m_Height;
    }
    EndContentChange(transitMs);
    return ok;
}

bool GxTaskLayer::LoadPattern(GxLayerContent& content)
{
    GxNcCrammedImageSetFactory* sets = GxGetCrammedImageSetFactory();
    if (!sets) {
        ErrorLog(u"GxTaskLayer:イメージセットを読み込めません(File=%s)\n", content.m_ContentFileName);
        return false;
    }
    // The factory names a set it cannot read.
    GxNcCrammedImageSet* set = sets->GetCrammedImageSet(content.m_ContentFileName, true);
    if (!set) {
        return false;
    }
    // The set is held before the origin image is searched. A missing image or pattern therefore
    // still leaves a reference, which Clear gives back through KeepIfLoaded.
    content.HoldImageSet(*sets, set);
    content.originImage = FindOriginImage(set, content.m_ImageName);
    // Example: with three patterns, an index of 3 or -1 fails and logs.
    const bool found = content.originImage && content.m_PatternIndex >= 0 &&
                       static_cast<size_t>(content.m_PatternIndex) < content.originImage->patterns.size();
    if (!found) {
        ErrorLog(u"GxTaskLayer:パターンが見つかりません(File=%s Image=%s Index=%d)\n", content.m_ContentFileName,
                 content.m_ImageName, content.m_PatternIndex);
    }
    return found;
}

bool GxTaskLayer::SetPictureContent(std::u16string_view file, int transitMs)
{
    GxLayerContent& content = BeginContentChange();
    // The type is set before loading and no KeepIfLoaded follows. A failed load therefore leaves a
    // picture content with no picture, and DrawPicture skips it.
    content.m_ContentType = kGxContentPicture;
    content.m_ContentFileName = file;
    // A file that does not exist passes an empty path, so the substitute picture is shown instead.
    const bool ok = LoadPicture(content, GxFileExists(file) ? file : std::u16string_view());
    EndContentChange(transitMs);
    return ok;
}

// An empty path loads the substitute picture, which then shows the content's name.
bool GxTaskLayer::LoadPicture(GxLayerContent& content, std::u16string_view path)
{
    if (path.empty()) {
        // Draw reads this flag and then writes the content's file name over the layer.
        m_SubstituteShown = true;
        content.picture = LoadFlexPicture(GetManage()->GetSystemConfig().GetErrorPicture());
        if (!content.picture) {
            ErrorLog(u"GxTaskLayer:画像ファイルが見つかりません(File=%s)\n", content.m_ContentFileName);
        }
    } else {
        content.picture = LoadFlexPicture(path);
    }
    // Width and height are 0 when neither picture loaded.
    content.m_Width = content.picture ? content.picture->GetImageWidth() : 0;
    content.m_Height = content.picture ? content.picture->GetImageHeight() : 0;
    return content.picture != nullptr;
}

bool GxTaskLayer::SetColorContent(uint32_t argb, int transitMs)
{
    GxLayerContent& content = BeginContentChange();
    // Takes one byte of argb as a value in 0..1. Example: 0x80FF0000 gives r 1, g 0, b 0 and a
    // 128/255 ≈ 0.50.
    const auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFF) / 255.0f; };
    const GxLayerScreen screen = GxGetLayerScreen();
    content.m_ContentType = kGxContentColor;
    content.m_SolidColor = {channel(16), channel(8), channel(0), channel(24)};
    // A colour content fills the whole layer screen, so it takes that size.
    content.m_Width = screen.width;
    content.m_Height = screen.height;
    EndContentChange(transitMs);
    return true;
}

// Without the automatic start the movie waits for RestartMovie, and the
// result says only whether it has a texture to play into.
bool GxTaskLayer::SetMovieContent(std::u16string_view file, int width, int height, int loopCount, double loopStart,
                                  int volume, bool autoDisappear, int transitMs)
{
    GxLayerContent& content = BeginContentChange();
    content.m_ContentType = kGxContentMovie;
    content.m_ContentFileName = file;
    content.m_Width = width;
    content.m_Height = height;
    // Slot 0 plays on channel 1 and slot 1 on channel 2, so an old movie fading out keeps its own
    // channel while the new one starts.
    content.m_MyChannel = static_cast<uint32_t>(m_IndexPos + 1);
    // The stored loop count is one less than the one given: 3 is kept as 2.
    content.m_LoopCount = loopCount - 1;
    content.m_LoopStartPos = loopStart;
    content.m_MovieAutoDisappear = autoDisappear;
    // The volume is kept on the layer, not in the content, so LayerContent::Save does not write
    // it.
    m_LastMovieVolume = volume;
    bool ok = CreateMovieTexture(content);
    if (ok && autoDisappear) {
        ok = PlayMovie(content, 0.0);
    }
    // A failed texture or start empties the slot; the change still ends, so the old content fades
    // out.
    KeepIfLoaded(content, ok);
    EndContentChange(transitMs);
    return ok;
}

bool GxTaskLayer::SetBlankContent(int width, int height, int transitMs)
{
    GxLayerContent& content = BeginContentChange();
    content.m_ContentType = kGxContentBlank;
    // The size is set before LoadTexture, which creates a blank texture of exactly this size.
    content.m_Width = width;
    content.m_Height = height;
    const bool ok = KeepIfLoaded(content, LoadTexture(content));
    EndContentChange(transitMs);
    return ok;
}

bool GxTaskLayer::SetTextureContent(std::u16string_view file, int transitMs)
{
    GxLayerContent& content = BeginContentChange();
    content.m_ContentType = kGxContentTexture;
    content.m_ContentFileName = file;
    const bool ok = KeepIfLoaded(content, LoadTexture(content));
    EndContentChange(transitMs);
    return ok;
}

bool GxTaskLayer::SetMultiTextureContent(const std::vector<std::u16string>& files, int transitMs)
{
    GxLayerContent& content = BeginContentChange();
    bool ok = false;
    // An empty list logs and returns false, yet the change still completes and leaves an empty new
    // slot.
    if (files.empty()) {
        ErrorLog(u"GxTaskLayer:読み込むファイルが指定されていません\n");
    } else {
        content.m_ContentType = kGxContentTexture;
        content.m_MultiContentFileName = files;
        // m_ContentFileName stays empty here, which makes LoadTexture take the list branch.
        ok = KeepIfLoaded(content, LoadTexture(content));
    }
    EndContentChange(transitMs);
    return ok;
}

// Blank textures take the stored size; loaded ones give theirs.
bool GxTaskLayer::LoadTexture(GxLayerContent& content)
{
    auto texture = std::make_unique<GxTexture>();
    bool ok = false;
    // The branch order matters: blank first, then a single file name, then the list. A content
    // with neither a name nor a list fails.
    if (content.m_ContentType == kGxContentBlank) {
        ok = texture->CreateTexture(u"", content.m_Width, content.m_Height, kGxFmtA8R8G8B8, 1);
    } else if (!content.m_ContentFileName.empty()) {
        ok = texture->CreateFromFile(content.m_ContentFileName, 0, 1, 0, false);
    } else if (!content.m_MultiContentFileName.empty()) {
        // The first name is passed on its own as well as within the whole list.
        ok = texture->CreateFromFileMultiBlend(content.m_MultiContentFileName.front(), content.m_MultiContentFileName, 0, 1);
    }
    // On failure the content's texture is left untouched and the new one is freed.
    if (!ok) {
        return false;
    }
    if (content.m_ContentType != kGxContentBlank) {
        // Example: a loaded 640×480 file sets m_Width to 640 and m_Height to 480.
        content.m_Width = texture->GetImageWidth();
        content.m_Height = texture->GetImageHeight();
    }
    content.texture = std::move(texture);
    return true;
}

bool GxTaskLayer::SetEmptyContent(int transitMs)
{
    // The new slot is only cleared, so the old content fades to nothing.
    BeginContentChange();
    EndContentChange(transitMs);
    return true;
}

bool GxTaskLayer::LoadSubLayer(std::u16string_view file, int index)
{
    GxLayerContent& content = GetCurrentContent();
    // Only slots made by the constructor or by the last Load exist; this call never adds one.
    if (index < 0 || static_cast<size_t>(index) >= content.subLayers.size()) {
        ErrorLog(u"GxTaskLayer:サブレイヤーに読み込めません。インデックスを超えている可能性があります:%s index:%d\n",
                 file, index);
        return false;
    }
    GxSubLayerContent& subLayer = content.subLayers[static_cast<size_t>(index)];
    // The slot is cleared first, so an empty file name leaves it empty and returns false.
    subLayer.Clear();
    if (file.empty()) {
        return false;
    }
    subLayer.picture = LoadFlexPicture(file);
    // The name is stored even when the picture failed, so Reload tries it again.
    subLayer.m_ContentFileName = file;
    subLayer.m_Width = subLayer.picture ? subLayer.picture->GetImageWidth() : 0;
    subLayer.m_Height = subLayer.picture ? subLayer.picture->GetImageHeight() : 0;
    return subLayer.picture != nullptr;
}

void GxTaskLayer::Reload(GxLayerContent& content)
{
    // Results are ignored, so a content that fails to reload keeps its type with its resource
    // missing. Colour and empty contents need nothing rebuilt.
    switch (content.m_ContentType) {
    case kGxContentProject: LoadProject(content); break;
    case kGxContentPattern: LoadPattern(content); break;
    // When neither the name nor any extended name exists, the empty path shows the substitute
    // picture.
    case kGxContentPicture: LoadPicture(content, FindSavedPicture(content.m_ContentFileName)); break;
    case kGxContentMovie:
        if (CreateMovieTexture(content)) {
            // The movie resumes at the saved time whether or not it was started automatically.
            PlayMovie(content, content.m_MovieCurrentTime);
        }
        break;
    case kGxContentBlank:
    case kGxContentTexture: LoadTexture(content); break;
    default: break;
    }
    // Sub-layer pictures are rebuilt for every content type, from each stored name.
    for (GxSubLayerContent& subLayer : content.subLayers) {
        if (!subLayer.m_ContentFileName.empty()) {
            subLayer.picture = LoadFlexPicture(subLayer.m_ContentFileName);
        }
    }
}
