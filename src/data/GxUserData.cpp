#include "data/GxUserData.h"

GxUserData::GxUserData(int choiceCount) : m_SelectMenuItemList(static_cast<size_t>(choiceCount) + 1) {}

void GxUserData::ResetSelection()
{
    for (GxSelectMenuItem& item : m_SelectMenuItemList) {
        item = GxSelectMenuItem{};
    }
    m_SelectHash.clear();
    m_CancelSelectNum = 0;
}

void GxUserData::ClearHolds()
{
    m_Hold_WaitClick = 0;
    m_Hold_WaitTime = 0;
    m_Hold_WaitTime_TimeLeft = 0;
    m_Hold_EndOfMovie = 0;
    m_Hold_EndOfLayerActionAll = 0;
    m_Hold_EndOfLayerActionSeparate = 0;
    m_Hold_EndOfLayerActionSeparate_LayerName.clear();
    m_Hold_EndOfBGM = 0;
    m_Hold_EndOfBGV = 0;
    m_Hold_EndOfSE = 0;
    m_Hold_EndOfVoice = 0;
}

bool GxUserData::IsAnyHoldSet() const
{
    return m_Hold_WaitClick != 0 || m_Hold_WaitTime != 0 || m_Hold_EndOfMovie != 0 ||
           m_Hold_EndOfLayerActionAll != 0 || m_Hold_EndOfLayerActionSeparate != 0 || m_Hold_EndOfBGM != 0 ||
           m_Hold_EndOfBGV != 0 || m_Hold_EndOfSE != 0 || m_Hold_EndOfVoice != 0;
}

void GxUserData::ResetForNewGame()
{
    const bool replay = m_ReplayMode;
    *this = GxUserData(ChoiceCount());
    m_ReplayMode = replay;
}

void GxUserData::AddMessageLog(GxMessageLogElement element, size_t limit)
{
    m_MessageLog.push_back(std::move(element));
    while (m_MessageLog.size() > limit) {
        m_MessageLog.pop_front();
    }
}
