/*
 * Implements the tool command-line helpers. They detect a help request, find the first
 * unrecognised option, print usage, errors and failures with their exit statuses, and parse
 * decimal or 0x-prefixed numbers.
 */
#include "GxToolCommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>

bool GxToolCommandLine::WantsHelp(const std::vector<std::string>& args)
{
    return std::any_of(args.begin(), args.end(), [](const std::string& arg) { return arg == "--help" || arg == "-h"; });
}

const std::string* GxToolCommandLine::FindUnknownOption(const std::vector<std::string>& args,
                                                       std::initializer_list<std::string_view> known)
{
    const auto unknown = [&known](const std::string& arg) {
        // "-5" is a number, not an option, and a lone "-" is never an option.
        const bool option = arg.size() > 1 && arg[0] == '-' && !std::isdigit(static_cast<unsigned char>(arg[1]));
        return option && std::find(known.begin(), known.end(), arg) == known.end();
    };
    const auto found = std::find_if(args.begin(), args.end(), unknown);
    // The pointer points into `args` and stays valid only while that vector is unchanged.
    return found == args.end() ? nullptr : &*found;
}

int GxToolCommandLine::Help() const
{
    m_Out << m_Usage;
    return kGxToolSucceeded;
}

int GxToolCommandLine::UsageError(std::string_view problem) const
{
    m_Err << m_Name << ": " << problem << "\n" << m_Usage;
    return kGxToolUsageError;
}

int GxToolCommandLine::Fail(std::string_view message) const
{
    m_Err << m_Name << ": " << message << "\n";
    return kGxToolFailed;
}

std::optional<int64_t> GxToolParseNumber(std::string_view text)
{
    // "0x" alone is too short to count as hex. It is then read as decimal, where from_chars stops
    // at 'x', so the end check rejects it.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string_view digits = hex ? text.substr(2) : text;
    int64_t value = 0;
    // A value beyond int64_t sets an out-of-range error, which also yields nothing.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
    // from_chars would read the sign of "0x-1" as part of the hex digits.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || (hex && digits[0] == '-')) {
        return std::nullopt;
    }
    return value;
}
