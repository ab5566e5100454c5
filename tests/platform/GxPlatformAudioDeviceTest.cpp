// The sound device on a machine without sound: the game plays silently, and
// the sound library's failed probes do not reach the player's terminal.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/GxPlatformAudioDevice.h"

namespace {

void NoSound(void*, int16_t*, uint32_t) {}

// Sets an environment variable for the extent of a scope.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : m_Name(name)
    {
        if (const char* old = std::getenv(name)) {
            m_Old = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() { m_Old ? static_cast<void>(setenv(m_Name, m_Old->c_str(), 1)) : static_cast<void>(unsetenv(m_Name)); }

private:
    const char* m_Name;
    std::optional<std::string> m_Old;
};

}  // namespace

TEST(GxPlatformAudioDevice, ANoDeviceMachineOpensNothingAndPrintsNothing)
{
    // An empty ALSA configuration knows no device at all, as on a machine
    // without a sound card or sound server.
    const std::string config = std::filesystem::temp_directory_path() / ("gxtest-alsa-" + std::to_string(getpid()));
    std::fclose(std::fopen(config.c_str(), "w"));
    bool opened = false;
    std::string printed;
    {
        const ScopedVariable alsaConfig("ALSA_CONFIG_PATH", config);
        const ScopedVariable driver("SDL_AUDIODRIVER", "alsa");
        testing::internal::CaptureStderr();
        opened = GxPlatformAudioDeviceOpen(44100, NoSound, nullptr);
        printed = testing::internal::GetCapturedStderr();
        GxPlatformAudioDeviceClose();
    }
    std::filesystem::remove(config);
    EXPECT_FALSE(opened);
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
}
