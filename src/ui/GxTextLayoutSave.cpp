// Saving a layout with its text, in the order a saved game holds it.
#include <array>
#include <utility>

#include "data/GxContentReaderBase.h"
#include "data/GxContentWriterBase.h"
#include "ui/GxTextLayout.h"

namespace {

// Smallest stored records, for checking counts against what remains.
constexpr uint32_t kMinShowCharBytes = 2 + 12 + 4 + 1;
// One term per field Save writes for a ruby, in the same order, with the vector counted as 12
// bytes as in a shown character. The count read from the stream is checked against these minimum
// sizes and what remains before any vector is resized.
constexpr uint32_t kMinRubyBytes = 4 + 4 + 4 + 12;

// This is a template so that one table serves both directions. With a const layout (Save) the
// pointers point to const, and with a mutable one (Load) they can be written through. The names
// and order therefore cannot drift apart.
template <typename Layout>
auto NumberFields(Layout& layout)
{
    // Two tables, 32-bit numbers and flags, because the stream holds other fields between them.
    return std::pair{
        std::to_array<std::pair<const char*, decltype(&layout.m_ProcessPos)>>({
            {"m_TextRegionLeft", &layout.m_TextRegionLeft},
            {"m_TextRegionTop", &layout.m_TextRegionTop},
            {"m_TextRegionWidth", &layout.m_TextRegionWidth},
            {"m_TextRegionHeight", &layout.m_TextRegionHeight},
            {"m_TextFontIndex", &layout.m_TextFontIndex},
            {"m_RubyFontIndex", &layout.m_RubyFontIndex},
            {"m_TextFontSize", &layout.m_TextFontSize},
            {"m_RubyFontSize", &layout.m_RubyFontSize},
            {"m_LetterMarginWidth", &layout.m_LetterMarginWidth},
            {"m_RubyMarginHeight", &layout.m_RubyMarginHeight},
            {"m_TextTotalHeight", &layout.m_TextTotalHeight},
            {"m_ProcessPos", &layout.m_ProcessPos},
        }),
        std::to_array<std::pair<const char*, decltype(&layout.m_ChangeColor)>>({
            {"m_ChangeColor", &layout.m_ChangeColor},
            {"m_VisibleText", &layout.m_VisibleText},
            {"m_UseShadow", &layout.m_UseShadow},
            {"m_EnableAutoClickWait", &layout.m_EnableAutoClickWait},
            {"m_ClickWaiting", &layout.m_ClickWaiting},
            {"m_ReadedFlag", &layout.m_ReadedFlag},
            {"m_IgnoreKinsoku", &layout.m_IgnoreKinsoku},
            {"m_DisenableAutoNewline", &layout.m_DisenableAutoNewline},
        })};
}

}  // namespace

bool GxTextLayout::Save(GxContentWriterBase& writer, std::u16string_view text) const
{
    // The text comes first so that Load can read it back before the lists.
    writer.WriteString("m_Text", text);
    // The list stores its count; each element's four fields follow in the order Load reads them.
    writer.ListBegin("m_ShowChars", "", static_cast<uint32_t>(m_ShowChars.size()));
    for (const GxShowChar& shown : m_ShowChars) {
        writer.WriteU16("m_Char", shown.m_Char);
        writer.WriteVector3("m_OffsetPos", shown.m_OffsetPos);
        writer.WriteU32("m_Color", shown.m_Color);
        writer.WriteBool("m_ChangeColorFlag", shown.m_ChangeColorFlag);
    }
    writer.ListEnd();
    writer.ListBegin("m_Rubies", "", static_cast<uint32_t>(m_Rubies.size()));
    for (const GxRubyRecord& ruby : m_Rubies) {
        writer.WriteString("m_Text", ruby.m_Text);
        writer.WriteS32("m_RubyCharWidth", ruby.m_RubyCharWidth);
        writer.WriteS32("m_RubyUnderCharWidth", ruby.m_RubyUnderCharWidth);
        writer.WriteVector3("m_OffsetPos", ruby.m_OffsetPos);
    }
    writer.ListEnd();
    // Stream order after the lists: numbers, m_RubyMode, cursor, text and shadow colours, flags,
    // then m_WaitTimeLeft. Load must read exactly this sequence.
    const auto [numbers, flags] = NumberFields(*this);
    for (const auto& [name, field] : numbers) {
        writer.WriteS32(name, *field);
    }
    writer.WriteBool("m_RubyMode", m_RubyMode);
    writer.WriteS32("m_CursorX", m_CursorX);
    writer.WriteS32("m_CursorY", m_CursorY);
    writer.WriteU32("m_TextColor", m_TextColor);
    writer.WriteU32("m_ShadowColor", m_ShadowColor);
    for (const auto& [name, field] : flags) {
        writer.WriteBool(name, *field);
    }
    writer.WriteS32("m_WaitTimeLeft", m_WaitTimeLeft);
    // Single writes are not checked; the writer's error count at the end decides the result.
    return writer.GetErrorCount() == 0;
}

bool GxTextLayout::Load(GxContentReaderBase& reader, std::u16string& text)
{
    // Restart runs first, so the layout starts from the state Restart leaves before anything is
    // read. An early false return does not skip it.
    Restart();
    text = reader.ReadWideString("m_Text");
    uint32_t count = 0;
    // A count larger than the remaining data allows fails here, before resize, and returns without
    // ListEnd.
    if (!reader.ListBegin("m_ShowChars", count) || !reader.CheckCount(count, kMinShowCharBytes)) {
        return false;
    }
    // The vector is sized from the count and then filled in place, element by element.
    m_ShowChars.resize(count);
    for (GxShowChar& shown : m_ShowChars) {
        shown.m_Char = reader.ReadU16("m_Char");
        shown.m_OffsetPos = reader.ReadVector3("m_OffsetPos");
        shown.m_Color = reader.ReadU32("m_Color");
        shown.m_ChangeColorFlag = reader.ReadBool("m_ChangeColorFlag");
    }
    reader.ListEnd();
    // The same count variable is reused for the ruby list.
    if (!reader.ListBegin("m_Rubies", count) || !reader.CheckCount(count, kMinRubyBytes)) {
        return false;
    }
    m_Rubies.resize(count);
    for (GxRubyRecord& ruby : m_Rubies) {
        ruby.m_Text = reader.ReadWideString("m_Text");
        ruby.m_RubyCharWidth = reader.ReadS32("m_RubyCharWidth");
        ruby.m_RubyUnderCharWidth = reader.ReadS32("m_RubyUnderCharWidth");
        ruby.m_OffsetPos = reader.ReadVector3("m_OffsetPos");
    }
    reader.ListEnd();
    const auto [numbers, flags] = NumberFields(*this);
    // The same table Save used, so names and order match.
    for (const auto& [name, field] : numbers) {
        *field = reader.ReadS32(name);
    }
    m_RubyMode = reader.ReadBool("m_RubyMode");
    m_CursorX = reader.ReadS32("m_CursorX");
    m_CursorY = reader.ReadS32("m_CursorY");
    m_TextColor = reader.ReadU32("m_TextColor");
    m_ShadowColor = reader.ReadU32("m_ShadowColor");
    for (const auto& [name, field] : flags) {
        *field = reader.ReadBool(name);
    }
    m_WaitTimeLeft = reader.ReadS32("m_WaitTimeLeft");
    // Fields are assigned even after a read error, so only this result says whether the loaded
    // state can be used.
    return reader.GetErrorCount() == 0;
}
