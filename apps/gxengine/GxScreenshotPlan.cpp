/*
 * Takes the screenshots a run asked for and records whether any failed. AfterFrame is called after
 * every drawn frame and takes the requests numbered for that frame. AtEnd then takes the frame-0
 * requests against the last frame and warns about frames past the end. Each failure sets the flag
 * read by HasFailed and is reported on stderr and in the error log.
 */
#include "GxScreenshotPlan.h"

#include <cstdio>
#include <filesystem>

#include "base/GxLog.h"
#include "app/GxScreenshot.h"
#include "base/GxString.h"

namespace {

std::string WhyNotWritten(const std::string& path)
{
    // The request path is made absolute by the command-line parser, so its parent is a real folder
    // path. An error from is_directory is reported as a missing folder.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return "the folder " + folder.string() + " does not exist";
    }
    return "the file cannot be written";
}

}  // namespace

void GxScreenshotPlan::AfterFrame(int64_t frame, GxCoreDisplay& display)
{
    // Requests are matched by exact frame number, so two requests for the same frame are both
    // taken, in the order given.
    for (const GxScreenshotRequest& request : m_Requests) {
        if (request.frame == frame) {
            Take(request, frame, display);
        }
    }
}

void GxScreenshotPlan::AtEnd(int64_t lastFrame, GxCoreDisplay& display)
{
    for (const GxScreenshotRequest& request : m_Requests) {
        // Numbered requests at or below lastFrame were already handled by AfterFrame. Only frame 0
        // and frames never reached are left for this method.
        if (request.frame == 0) {
            Take(request, lastFrame, display);
        } else if (request.frame > lastFrame) {
            std::fprintf(stderr, "gxengine: warning: frame %lld was never drawn (the run ended after frame %lld); "
                                 "no screenshot %s\n",
                         static_cast<long long>(request.frame), static_cast<long long>(lastFrame),
                         request.path.c_str());
        }
    }
}

void GxScreenshotPlan::Take(const GxScreenshotRequest& request, int64_t frame, GxCoreDisplay& display)
{
    const GxScreenshotResult result = GxSaveScreenshot(display, GxUtf8ToUtf16(request.path));
    if (result == GxScreenshotResult::Saved) {
        return;
    }
    // A failure does not stop later requests; it only marks the run as failed.
    m_Failed = true;
    const std::string why = result == GxScreenshotResult::NoPicture ? "there is no picture to read"
                                                                    : WhyNotWritten(request.path);
    std::fprintf(stderr, "gxengine: cannot write the screenshot of frame %lld to %s: %s\n",
                 static_cast<long long>(frame), request.path.c_str(), why.c_str());
    ErrorLog(u"gxengine/screenshot not written (%s)\n", GxUtf8ToUtf16(request.path));
}
