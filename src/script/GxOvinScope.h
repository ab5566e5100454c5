// Storage classes and lifetimes of script variables: the scope codes a
// variable carries, the classes of the tables that hold them and the
// lifetime filters used for saving, loading and resetting.
#pragma once

#include <cstdint>

enum GxOvinScope : int32_t {
    SCOPE_NONE = 0,
    SCOPE_LOCAL = 1,
    SCOPE_STATIC_PERMAN = 2,
    SCOPE_STATIC_INGAME = 3,
    SCOPE_STATIC_NOSAVE = 4,
    SCOPE_GLOBAL_PERMAN = 5,
    SCOPE_GLOBAL_INGAME = 6,
    SCOPE_GLOBAL_NOSAVE = 7,
    SCOPE_EXTERN_PERMAN = 8,
    SCOPE_EXTERN_INGAME = 9,
    SCOPE_EXTERN_NOSAVE = 10,
};

enum GxOvinTableClass : int32_t {
    TABLE_LOCAL = 1,
    TABLE_STATIC = 2,
    TABLE_GLOBAL = 3,
    TABLE_EXTERN = 4,
};

enum GxOvinFilter : int32_t {
    FILTER_ALL = 0,
    FILTER_PERMAN = 2,
    FILTER_INGAME = 3,
    FILTER_NOSAVE = 4,
};

// "NONE", "LOCAL", "STATIC_PERMAN", ... "EXTERN_NOSAVE"; "ERROR" otherwise.
const char16_t* GxOvinScopeName(int32_t scope);
// Whether a lifetime filter selects a scope (LOCAL counts as INGAME).
bool GxOvinFilterSelects(int32_t filter, int32_t scope);
// The scope of a variable that an assignment creates in a table of `tableClass`.
int32_t GxOvinScopeForTableClass(int32_t tableClass);
// Whether `scope` belongs in a table of `tableClass` when it is reset:
// GLOBAL tables hold scopes 5-7, EXTERN tables 8-10, others any scope.
bool GxOvinTableClassHoldsScope(int32_t tableClass, int32_t scope);
