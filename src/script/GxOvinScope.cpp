/*
 * Names scope numbers, tells which scopes a save filter selects, and links table classes to
 * scopes: the INGAME scope a class gives by default and which scopes a class may hold.
 */
#include "script/GxOvinScope.h"

const char16_t* GxOvinScopeName(int32_t scope)
{
    static const char16_t* const kNames[] = {
        u"NONE",          u"LOCAL",         u"STATIC_PERMAN", u"STATIC_INGAME", u"STATIC_NOSAVE", u"GLOBAL_PERMAN",
        u"GLOBAL_INGAME", u"GLOBAL_NOSAVE", u"EXTERN_PERMAN", u"EXTERN_INGAME", u"EXTERN_NOSAVE",
    };
    // Any number outside the range, negative ones included, gives "ERROR".
    return scope >= 0 && scope <= SCOPE_EXTERN_NOSAVE ? kNames[scope] : u"ERROR";
}

bool GxOvinFilterSelects(int32_t filter, int32_t scope)
{
    switch (filter) {
    case FILTER_ALL: return true;
    case FILTER_PERMAN:
        return scope == SCOPE_STATIC_PERMAN || scope == SCOPE_GLOBAL_PERMAN || scope == SCOPE_EXTERN_PERMAN;
    case FILTER_INGAME:
        return scope == SCOPE_LOCAL || scope == SCOPE_STATIC_INGAME || scope == SCOPE_GLOBAL_INGAME ||
               scope == SCOPE_EXTERN_INGAME;
    case FILTER_NOSAVE:
        return scope == SCOPE_STATIC_NOSAVE || scope == SCOPE_GLOBAL_NOSAVE || scope == SCOPE_EXTERN_NOSAVE;
    // An unknown filter selects no scope.
    default: return false;
    }
}

int32_t GxOvinScopeForTableClass(int32_t tableClass)
{
    switch (tableClass) {
    case TABLE_STATIC: return SCOPE_STATIC_INGAME;
    case TABLE_GLOBAL: return SCOPE_GLOBAL_INGAME;
    case TABLE_EXTERN: return SCOPE_EXTERN_INGAME;
    // Any other table class, unknown ones included, gives LOCAL.
    default: return SCOPE_LOCAL;
    }
}

bool GxOvinTableClassHoldsScope(int32_t tableClass, int32_t scope)
{
    switch (tableClass) {
    // GLOBAL and EXTERN tables accept only their own scopes from PERMAN to NOSAVE; every other
    // class accepts any scope.
    case TABLE_GLOBAL: return scope >= SCOPE_GLOBAL_PERMAN && scope <= SCOPE_GLOBAL_NOSAVE;
    case TABLE_EXTERN: return scope >= SCOPE_EXTERN_PERMAN && scope <= SCOPE_EXTERN_NOSAVE;
    default: return true;
    }
}
