/*
 * Does the bookkeeping of showing a story message: its read flag is checked before display and set
 * after, then the message and the current voice records go into the backlog.
 */
#include "script/GxOvinMessagePost.h"

#include "data/GxSystemConfig.h"
#include "data/GxUserState.h"
#include "script/GxOvinMessageScreen.h"

void GxOvinPostMessage(GxOvinMessageScreen& screen, GxUserState& state, std::u16string_view scriptName, int32_t line,
                       const GxOvinMessage& message)
{
    // Read flags count lines from 1.
    const auto readIndex = static_cast<uint32_t>(line + 1);
    const bool read = state.perman.IsMessageRead(scriptName, readIndex);
    screen.StartMessage(message.text, read, message.ignoreKinsoku, message.noAutoNewline);
    state.perman.SetMessageRead(scriptName, readIndex);
    GxOvinAddMessageLog(state.data, message);
}

void GxOvinAddMessageLog(GxUserData& data, const GxOvinMessage& message)
{
    // The copy loop indexes both arrays with the same i, so their sizes must match for it to stay
    // in bounds.
    static_assert(GxMessageLogElement::kVoices == GxUserData::kVoiceSlots);
    GxMessageLogElement element;
    element.m_Name = message.name;
    element.m_Message = message.text;
    element.m_IgnoreKinsoku = message.ignoreKinsoku;
    element.m_DisenableAutoNewline = message.noAutoNewline;
    element.m_ShowNameByText = true;
    for (int i = 0; i < GxMessageLogElement::kVoices; ++i) {
        element.m_Voices[i].m_VoiceFileName = data.VoiceRecords()[i].m_FileName;
        element.m_Voices[i].m_VoiceCharID = data.VoiceRecords()[i].m_CharID;
    }
    data.AddMessageLog(std::move(element), GxSystemConfig::kBacklogCapacity);
}
