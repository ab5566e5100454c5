#include "platform/GxPlatformSingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/GxString.h"

namespace {

// Any title becomes a safe file name: its UTF-8 bytes in hex.
std::string LockPath(std::u16string_view name)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string path = runtime && *runtime ? runtime : "/tmp";
    path += "/gxengine-";
    char hex[3];
    for (unsigned char c : GxUtf16ToUtf8(name)) {
        std::snprintf(hex, sizeof(hex), "%02x", c);
        path += hex;
    }
    return path + ".lock";
}

}  // namespace

bool GxPlatformSingleInstance::Acquire(std::u16string_view name)
{
    Release();
    m_Fd = open(LockPath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_Fd < 0) {
        return true;  // no lock can be had: do not stop the game for it
    }
    if (flock(m_Fd, LOCK_EX | LOCK_NB) != 0) {
        close(m_Fd);
        m_Fd = -1;
        return false;
    }
    return true;
}

void GxPlatformSingleInstance::Release()
{
    if (m_Fd >= 0) {
        close(m_Fd);
        m_Fd = -1;
    }
}
