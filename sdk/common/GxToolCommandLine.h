// The command-line convention every authoring tool follows, so that scripts
// and people calling them can rely on it: --help or -h anywhere prints the
// usage on standard output and succeeds; a wrong or missing argument is
// named, the usage follows, on standard error with status 2; a failure of the
// work is one line on standard error with status 1.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "data/GxFileSystem.h"

enum GxToolStatus { kGxToolSucceeded = 0, kGxToolFailed = 1, kGxToolUsageError = 2 };

class GxToolCommandLine {
public:
    // `name` starts every message; `usage` is whole lines.
    GxToolCommandLine(std::string_view name, std::string_view usage, std::ostream& out, std::ostream& err)
        : m_Name(name), m_Usage(usage), m_Out(out), m_Err(err)
    {
    }

    // The usage when --help or -h stands anywhere among the arguments,
    // otherwise what `work` returns. The work reads through a file system
    // of its own, as the engine does through the core's.
    template <typename Work>
    int Run(const std::vector<std::string>& args, Work&& work) const
    {
        if (WantsHelp(args)) {
            return Help();
        }
        GxFileSystem files;
        return work();
    }
    // The first argument that looks like an option ("-x", "--x", but not a
    // negative number) and is none of `known`; null when there is none.
    static const std::string* FindUnknownOption(const std::vector<std::string>& args,
                                                std::initializer_list<std::string_view> known = {});

    // The usage on standard output; kGxToolSucceeded.
    int Help() const;
    // "name: problem", then the usage, on standard error; kGxToolUsageError.
    int UsageError(std::string_view problem) const;
    // "name: message" on standard error; kGxToolFailed.
    int Fail(std::string_view message) const;

    std::ostream& Out() const { return m_Out; }
    std::ostream& Err() const { return m_Err; }

private:
    static bool WantsHelp(const std::vector<std::string>& args);

    std::string_view m_Name;
    std::string_view m_Usage;
    std::ostream& m_Out;
    std::ostream& m_Err;
};

// A whole number in decimal ("-12") or hexadecimal ("0x1F"); nothing for
// words, empty text, trailing characters or values out of range.
std::optional<int64_t> GxToolParseNumber(std::string_view text);
