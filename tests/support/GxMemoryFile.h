// A stdio stream that writes into memory, for tests of the content writers.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

class GxMemoryFile {
public:
    GxMemoryFile() : m_File(open_memstream(&m_Data, &m_Size)) {}
    GxMemoryFile(const GxMemoryFile&) = delete;
    GxMemoryFile& operator=(const GxMemoryFile&) = delete;
    ~GxMemoryFile()
    {
        std::fclose(m_File);
        std::free(m_Data);
    }

    FILE* Get() { return m_File; }
    // Everything written so far.
    std::string Bytes()
    {
        std::fflush(m_File);
        return std::string(m_Data, m_Size);
    }

private:
    char* m_Data = nullptr;
    size_t m_Size = 0;
    FILE* m_File;
};
