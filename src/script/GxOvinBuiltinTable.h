// Builtins by name: the handlers that the script folder and the folders above
// it register at start-up, for the game's dispatcher to look up. Groups that
// need screens or sound register from their own folders, so the script folder
// never has to know them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

struct GxOvinBuiltinCall;

// Answers like every builtin: false after it has reported why it failed.
using GxOvinBuiltinHandler = std::function<bool(GxOvinBuiltinCall& call)>;

class GxOvinBuiltinTable {
public:
    // False (and logged) when the name already has a handler: the first
    // registration keeps it.
    bool Register(std::u16string_view name, GxOvinBuiltinHandler handler);
    // Null when nothing is registered under `name`.
    const GxOvinBuiltinHandler* Find(std::u16string_view name) const;

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view name) const { return std::hash<std::u16string_view>{}(name); }
    };

    std::unordered_map<std::u16string, GxOvinBuiltinHandler, NameHash, std::equal_to<>> m_Handlers;
};
