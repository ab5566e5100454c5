// The builtin handler table; see the header.
#include "script/GxOvinBuiltinTable.h"

#include "base/GxLog.h"

bool GxOvinBuiltinTable::Register(std::u16string_view name, GxOvinBuiltinHandler handler)
{
    // emplace never replaces an entry: when the name is taken, .second is false, the first handler
    // stays and the new one is dropped.
    if (!m_Handlers.emplace(std::u16string(name), std::move(handler)).second) {
        ErrorLog(u"GxOvinBuiltinTable::Register/命令名重複を検出 (%s)\n", name);
        return false;
    }
    return true;
}

const GxOvinBuiltinHandler* GxOvinBuiltinTable::Find(std::u16string_view name) const
{
    // The transparent hash and std::equal_to<> let a string_view be looked up without building a
    // u16string.
    auto it = m_Handlers.find(name);
    return it == m_Handlers.end() ? nullptr : &it->second;
}
