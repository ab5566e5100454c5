// A layer content's fields, its held resources and its saved form.
#include "scene/GxLayerContent.h"

#include "data/GxContentReaderBase.h"
#include "data/GxContentWriterBase.h"
#include "scene/GxMovieChannelsBase.h"
#include "scene/GxNcCrammedImageSetFactory.h"
#include "scene/GxNcProjectFactory.h"

namespace {

// The smallest stored sub-layer: three 32-bit values, a length-prefixed
// string and two floats.
constexpr uint32_t kMinSubLayerBytes = 3 * 4 + 4 + 2 * 4;
// The least space one stored file name takes, which is the length prefix of an empty string;
// CheckCount receives it together with the list count.
constexpr uint32_t kMinFileNameBytes = 4;

}  // namespace

// The picture itself is not written; Reload rebuilds it from m_ContentFileName.
bool GxSubLayerContent::Save(GxContentWriterBase& writer) const
{
    writer.WriteS32("m_Alpha", m_Alpha);
    writer.WriteString("m_ContentFileName", m_ContentFileName);
    writer.WriteS32("m_Width", m_Width);
    writer.WriteS32("m_Height", m_Height);
    writer.WriteVector2("m_OffsetPos", m_OffsetPos);
    return writer.GetErrorCount() == 0;
}

bool GxSubLayerContent::Load(GxContentReaderBase& reader)
{
    // Clearing first also drops any picture from before the load, so the slot holds only names
    // until Reload runs.
    Clear();
    m_Alpha = reader.ReadS32("m_Alpha");
    m_ContentFileName = reader.ReadWideString("m_ContentFileName");
    m_Width = reader.ReadS32("m_Width");
    m_Height = reader.ReadS32("m_Height");
    m_OffsetPos = reader.ReadVector2("m_OffsetPos");
    return reader.GetErrorCount() == 0;
}

void GxSubLayerContent::Clear()
{
    picture.reset();
    m_Alpha = 255;
    m_ContentFileName.clear();
    m_Width = m_Height = 0;
    m_OffsetPos = {};
}

// Creates subLayerCount empty sub-layer slots; Load replaces them with as many as the saved data
// lists.
GxLayerContent::GxLayerContent(size_t subLayerCount) : subLayers(subLayerCount) {}

GxLayerContent::~GxLayerContent()
{
    // Gives back the held project and image set references and closes a playing movie channel,
    // just as an explicit Clear does.
    Clear();
}

void GxLayerContent::HoldProject(GxNcProjectFactory& factory, GxNcProjectEx* held)
{
    // A null held is accepted, because Clear only gives back a non-null pointer.
    m_Project = held;
    m_ProjectFactory = &factory;
}

void GxLayerContent::HoldImageSet(GxNcCrammedImageSetFactory& factory, GxNcCrammedImageSet* held)
{
    m_ImageSet = held;
    m_ImageSetFactory = &factory;
}

GxMoviePlayerBase* GxLayerContent::GetMoviePlayer() const
{
    GxMovieChannelsBase* channels = GxMovieChannelsBase::GetCurrent();
    // Null when there is no current channel set or no movie; m_MyChannel picks the player.
    GxMoviePlayerBase* player = channels && movie ? channels->GetPlayer(static_cast<int>(m_MyChannel)) : nullptr;
    // A player whose texture is a different movie now belongs to other content, so it is not
    // reported.
    return player && player->GetTexture() == movie.get() ? player : nullptr;
}

const GxTextureBase* GxLayerContent::GetSpriteTexture() const
{
    // A movie wins over a loaded texture when both are set.
    return movie ? static_cast<const GxTextureBase*>(movie.get()) : texture.get();
}

void GxLayerContent::Clear()
{
    // This must come before movie.reset. GetMoviePlayer compares the player's texture with movie,
    // and once movie is null it finds no player, so the channel would stay open.
    if (GetMoviePlayer()) {
        GxMovieChannelsBase::GetCurrent()->Close(static_cast<int>(m_MyChannel));
    }
    movie.reset();
    if (m_Project) {
        m_ProjectFactory->ReleaseObject(m_Project);
    }
    if (m_ImageSet) {
        m_ImageSetFactory->ReleaseObject(m_ImageSet);
    }
    // Nulling after release keeps a second Clear from releasing again, such as the destructor's
    // call after an explicit one.
    m_Project = nullptr;
    m_ImageSet = nullptr;
    // originImage was found inside the image set given back above.
    originImage = nullptr;
    picture.reset();
    texture.reset();
    snapshot = GxNcMotionSnapShotEx();
    m_ContentType = kGxContentEmpty;
    m_Alpha = 255;
    m_ContentFileName.clear();
    m_MultiContentFileName.clear();
    m_Width = m_Height = 0;
    m_ImageName.clear();
    m_PatternIndex = 0;
    m_FrameCount = 0;
    m_MotionGroupName.clear();
    m_MotionName.clear();
    m_MatWorld = GxMatrix();
    m_SolidColor = {1, 1, 1, 1};
    m_MyChannel = 0;
    m_LoopCount = 0;
    m_LoopStartPos = m_MovieCurrentTime = 0.0;
    m_MovieAutoDisappear = true;
    for (GxSubLayerContent& subLayer : subLayers) {
        subLayer.Clear();
    }
}

bool GxLayerContent::Save(GxContentWriterBase& writer) const
{
    writer.WriteS32("m_ContentType", m_ContentType);
    writer.WriteS32("m_Alpha", m_Alpha);
    writer.WriteString("m_ContentFileName", m_ContentFileName);
    // Each list is written as its count followed by its elements; Load reads the count back
    // through ListBegin.
    writer.ListBegin("m_MultiContentFileName", "", static_cast<uint32_t>(m_MultiContentFileName.size()));
    for (const std::u16string& name : m_MultiContentFileName) {
        writer.WriteString("m_ContentFileName", name);
    }
    writer.ListEnd();
    writer.WriteS32("m_Width", m_Width);
    writer.WriteS32("m_Height", m_Height);
    writer.WriteString("m_ImageName", m_ImageName);
    writer.WriteS32("m_PatternIndex", m_PatternIndex);
    writer.WriteS32("m_FrameCount", m_FrameCount);
    writer.WriteString("m_MotionGroupName", m_MotionGroupName);
    writer.WriteString("m_MotionName", m_MotionName);
    writer.WriteMatrix("m_MatWorld", m_MatWorld);
    writer.WriteFColor("m_SolidColor", m_SolidColor);
    writer.WriteU32("m_MyChannel", m_MyChannel);
    writer.WriteS32("m_LoopCount", m_LoopCount);
    writer.WriteF64("m_LoopStartPos", m_LoopStartPos);
    writer.WriteF64("m_MovieCurrentTime", m_MovieCurrentTime);
    writer.WriteBool("m_MovieAutoDisappear", m_MovieAutoDisappear);
    // Sub-layer results are not checked one by one; their errors reach the writer's count returned
    // below.
    writer.ListBegin("m_pSubLayerList", "", static_cast<uint32_t>(subLayers.size()));
    for (const GxSubLayerContent& subLayer : subLayers) {
        subLayer.Save(writer);
    }
    writer.ListEnd();
    return writer.GetErrorCount() == 0;
}

bool GxLayerContent::Load(GxContentReaderBase& reader)
{
    Clear();
    m_ContentType = reader.ReadS32("m_ContentType");
    m_Alpha = reader.ReadS32("m_Alpha");
    m_ContentFileName = reader.ReadWideString("m_ContentFileName");
    uint32_t count = 0;
    // An early false leaves the list open. Fields read so far keep their loaded values and the
    // later ones stay at their cleared values.
    if (!reader.ListBegin("m_MultiContentFileName", count) || !reader.CheckCount(count, kMinFileNameBytes)) {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        m_MultiContentFileName.push_back(reader.ReadWideString("m_ContentFileName"));
    }
    reader.ListEnd();
    m_Width = reader.ReadS32("m_Width");
    m_Height = reader.ReadS32("m_Height");
    m_ImageName = reader.ReadWideString("m_ImageName");
    m_PatternIndex = reader.ReadS32("m_PatternIndex");
    m_FrameCount = reader.ReadS32("m_FrameCount");
    m_MotionGroupName = reader.ReadWideString("m_MotionGroupName");
    m_MotionName = reader.ReadWideString("m_MotionName");
    m_MatWorld = reader.ReadMatrix("m_MatWorld");
    m_SolidColor = reader.ReadFColor("m_SolidColor");
    m_MyChannel = reader.ReadU32("m_MyChannel");
    m_LoopCount = reader.ReadS32("m_LoopCount");
    m_LoopStartPos = reader.ReadF64("m_LoopStartPos");
    m_MovieCurrentTime = reader.ReadF64("m_MovieCurrentTime");
    m_MovieAutoDisappear = reader.ReadBool("m_MovieAutoDisappear");
    // count is reused for the sub-layer list.
    if (!reader.ListBegin("m_pSubLayerList", count) || !reader.CheckCount(count, kMinSubLayerBytes)) {
        return false;
    }
    // The slot count now follows the saved data; the pictures stay null until Reload.
    subLayers = std::vector<GxSubLayerContent>(count);
    for (GxSubLayerContent& subLayer : subLayers) {
        subLayer.Load(reader);
    }
    reader.ListEnd();
    return reader.GetErrorCount() == 0;
}
