// The screenshots a run was asked for: each is taken right after its frame
// is drawn (or after the last frame), and what could not be written or was
// never drawn is reported when the run ends.
#pragma once

#include <cstdint>
#include <vector>

#include "GxEngineCommandLine.h"

class GxCoreDisplay;

class GxScreenshotPlan {
public:
    explicit GxScreenshotPlan(std::vector<GxScreenshotRequest> requests) : m_Requests(std::move(requests)) {}

    void AfterFrame(int64_t frame, GxCoreDisplay& display);
    // Takes the last-frame pictures and warns about frames never drawn.
    void AtEnd(int64_t lastFrame, GxCoreDisplay& display);
    bool HasFailed() const { return m_Failed; }

private:
    void Take(const GxScreenshotRequest& request, int64_t frame, GxCoreDisplay& display);

    std::vector<GxScreenshotRequest> m_Requests;
    bool m_Failed = false;
};
