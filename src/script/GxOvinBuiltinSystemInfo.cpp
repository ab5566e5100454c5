// General builtins that reach outside the script: logs, files, labels, the
// clock, the time zone, the language and the current folder.
#include <cstdlib>
#include <ctime>

#include "base/GxLog.h"
#include "data/GxPaths.h"
#include "base/GxString.h"
#include "data/GxFile.h"
#include "script/GxOvin.h"
#include "script/GxOvinBuiltinDefault.h"

namespace {

// Windows locale identifiers of the usual languages, by language code, so
// that scripts written for Windows see the same numbers.
struct LocaleEntry {
    // Matched with starts_with against the language value, so "ja_JP.UTF-8" matches "ja".
    const char* prefix;
    int64_t lcid;
};

// The first match wins, so "en_GB", "zh_TW", "zh_HK" and "pt_BR" come before "en", "zh" and "pt".
// "en_GB.UTF-8" gives 2057 and "en_US.UTF-8" falls through to "en" and gives 1033.
constexpr LocaleEntry kLocales[] = {
    {"ja", 1041}, {"en_GB", 2057}, {"en", 1033}, {"zh_TW", 1028}, {"zh_HK", 3076}, {"zh", 2052},
    {"ko", 1042}, {"de", 1031},    {"fr", 1036}, {"es", 3082},    {"it", 1040},    {"ru", 1049},
    {"pt_BR", 1046}, {"pt", 2070}, {"nl", 1043}, {"pl", 1045},    {"sv", 1053},    {"th", 1054},
};
// Used when the language is empty or matches no prefix.
constexpr int64_t kDefaultLcid = 1033;

const char* SystemLanguage()
{
    // The first nonempty of LC_ALL, LC_MESSAGES and LANG, in that order; none gives "", which
    // matches no prefix.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            return value;
        }
    }
    return "";
}

bool PrintToDebug(GxOvinBuiltinCall& call)
{
    call.worker.m_Ovin->PrintText(call.Arg(0).GetStr());
    return true;
}

bool WriteDebugLog(GxOvinBuiltinCall& call)
{
    DebugLog(u"%s\n", call.Arg(0).GetStr());
    return true;
}

bool WriteErrorLog(GxOvinBuiltinCall& call)
{
    ErrorLog(u"%s\n", call.Arg(0).GetStr());
    return true;
}

bool FileExists(GxOvinBuiltinCall& call)
{
    call.result.SetInt(GxFileExists(call.Arg(0).GetStr()));
    return true;
}

bool FileSize(GxOvinBuiltinCall& call)
{
    call.result.SetInt(GxFileGetSize(call.Arg(0).GetStr()));
    return true;
}

bool HasLabel(GxOvinBuiltinCall& call)
{
    // The script name is folded to ASCII lower case before the lookup; the label name is passed as
    // given.
    const std::u16string script = GxFoldAsciiLower(call.Arg(1).GetStr());
    call.result.SetInt(call.worker.m_Ovin->HasLabel(call.Arg(0).GetStr(), script) ? 1 : 0);
    return true;
}

bool LocaleId(GxOvinBuiltinCall& call)
{
    const std::string_view language = SystemLanguage();
    int64_t lcid = kDefaultLcid;
    for (const LocaleEntry& entry : kLocales) {
        if (language.starts_with(entry.prefix)) {
            lcid = entry.lcid;
            break;
        }
    }
    call.result.SetInt(lcid);
    return true;
}

bool TimeZoneName(GxOvinBuiltinCall& call)
{
    // tzset loads tzname and timezone from TZ before they are read.
    tzset();
    call.result.SetStr(GxUtf8ToUtf16(tzname[0] ? tzname[0] : ""));
    return true;
}

// Minutes to add to local standard time to get UTC (Japan: -540).
bool TimeZoneBias(GxOvinBuiltinCall& call)
{
    tzset();
    // POSIX timezone counts seconds west of UTC and ignores daylight saving; dividing by 60 gives
    // minutes.
    call.result.SetInt(static_cast<int64_t>(timezone) / 60);
    return true;
}

bool CurrentTime(GxOvinBuiltinCall& call)
{
    call.result.SetInt(static_cast<int64_t>(std::time(nullptr)));
    return true;
}

// Builtins 24-31: one field of the local time, Null when it cannot be had.
bool LocalTimeField(GxOvinBuiltinCall& call)
{
    const time_t seconds = static_cast<time_t>(call.Arg(0).GetInt64());
    std::tm fields{};
    // On failure the result is never set.
    if (!localtime_r(&seconds, &fields)) {
        return true;
    }
    // Ordered to match indices 24 to 31, so index 26 reads values[2], the day of the month. Year
    // and month are shifted from C's counting (year since 1900, month from 0); weekday and day of
    // year stay counted from 0.
    const int64_t values[] = {fields.tm_year + 1900LL, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour,
                              fields.tm_min,           fields.tm_sec,     fields.tm_wday, fields.tm_yday};
    call.result.SetInt(values[call.index - 24]);
    return true;
}

bool CurrentFolder(GxOvinBuiltinCall& call)
{
    std::u16string folder = GetInstallFolder();
    // Backslashes become forward slashes before a trailing slash is ensured.
    for (char16_t& c : folder) {
        if (c == u'\\') {
            c = u'/';
        }
    }
    call.result.SetStr(EnsureTrailingSlash(folder));
    return true;
}

} // namespace

GxOvinBuiltinFunction GxOvinFindSystemInfoBuiltin(int64_t index)
{
    // Indices 24 to 31 all share LocalTimeField, which picks its field from call.index.
    if (index >= 24 && index <= 31) {
        return LocalTimeField;
    }
    // Indices not listed here answer null.
    switch (index) {
    case 6: return PrintToDebug;
    case 7: return WriteDebugLog;
    case 8: return WriteErrorLog;
    case 9: return FileExists;
    case 10: return FileSize;
    case 16: return HasLabel;
    case 20: return LocaleId;
    case 21: return TimeZoneName;
    case 22: return TimeZoneBias;
    case 23: return CurrentTime;
    case 32: return CurrentFolder;
    default: return nullptr;
    }
}
