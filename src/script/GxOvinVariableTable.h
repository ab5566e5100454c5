// Named variables of one storage class (a frame's locals, a script's
// STATIC variables for one worker, a worker's GLOBAL variables or the
// engine's EXTERN variables), in creation order with unique names.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "script/GxOvinScope.h"
#include "script/GxOvinVariableSet.h"

// A variable name with its hash, computed once for a lookup that may try
// four tables.
struct GxOvinVariableName {
    explicit GxOvinVariableName(std::u16string_view name)
        : text(name), hash(std::hash<std::u16string_view>()(name))
    {
    }
    GxOvinVariableName(std::u16string_view name, size_t nameHash) : text(name), hash(nameHash) {}
    friend bool operator==(const GxOvinVariableName& name, const std::u16string& key) { return name.text == key; }

    std::u16string_view text;
    size_t hash;
};

class GxOvinVariableTable {
public:
    explicit GxOvinVariableTable(int32_t tableClass = TABLE_LOCAL);
    // A copy is a table of its own: it gets its own layout stamp.
    GxOvinVariableTable(const GxOvinVariableTable& other);
    GxOvinVariableTable& operator=(const GxOvinVariableTable& other);

    int32_t GetTableClass() const { return m_TableClass; }
    // Changes whenever a name is added or the table is cleared, to a value
    // no table has had before; positions of names are the same while it
    // stays. Never 0.
    uint64_t GetLayout() const { return m_Layout; }
    // False only when no name with this hash is in the table.
    bool MayHold(size_t nameHash) const { return (m_NameBits & NameBits(nameHash)) == NameBits(nameHash); }
    GxOvinVariableSet& At(size_t index) { return m_Variables[index]; }
    const std::vector<GxOvinVariableSet>& GetVariables() const { return m_Variables; }
    void Clear();
    // Clear, then Add of the one variable; a table that holds just that
    // name keeps its storage, so a frame restarted in a loop allocates
    // nothing.
    void ResetTo(std::u16string_view name, const GxOvinVariable& value, int32_t scope);

    // Exact, case-sensitive comparison of the whole name.
    GxOvinVariableSet* Find(std::u16string_view name);
    const GxOvinVariableSet* Find(std::u16string_view name) const;
    GxOvinVariableSet* Find(const GxOvinVariableName& name);
    // No effect when the name exists; answers the variable of that name.
    GxOvinVariableSet* Add(std::u16string_view name, const GxOvinVariable& value, int32_t scope);
    GxOvinVariableSet* AddFromDefinition(const GxOvinVariableDefinition& definition);
    // Stores `value` (Null when absent) at `index` (-1: the whole value) of
    // the variable, creating it with the scope of the table class. False
    // when the element cannot be stored (index below -1 or too large).
    bool CreateLocal(std::u16string_view name, int32_t index, const GxOvinVariable* value);

    // Variables selected by `filter` (and held by this class of table) go
    // back to their definitions' initial values, or Null without one.
    void ResetByFilter(int32_t filter, const std::vector<GxOvinVariableDefinition>& definitions);

    bool SaveContent(GxContentWriterBase& writer, int32_t filter) const;
    // Merges: selected records replace the values of existing names (their
    // scope is kept) or are appended; others are read and dropped.
    bool LoadContent(GxContentReaderBase& reader, int32_t filter);

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view name) const { return std::hash<std::u16string_view>()(name); }
        size_t operator()(const GxOvinVariableName& name) const { return name.hash; }
    };

    std::vector<GxOvinVariableSet> m_Variables;
    // Position of each name in m_Variables; variables are never removed
    // one by one, so positions stay valid.
    // Two bits per name, from different parts of its hash: a table of a
    // few names rarely seems to hold another one.
    static uint64_t NameBits(size_t nameHash)
    {
        return (uint64_t{1} << (nameHash & 63)) | (uint64_t{1} << ((nameHash >> 6) & 63));
    }

    std::unordered_map<std::u16string, size_t, NameHash, std::equal_to<>> m_Index;
    int32_t m_TableClass;
    uint64_t m_Layout;
    // The bits of every name held: most lookups in a frame's few locals
    // end here.
    uint64_t m_NameBits = 0;
};

const GxOvinVariableDefinition* GxOvinFindDefinition(const std::vector<GxOvinVariableDefinition>& definitions,
                                                     std::u16string_view name);

// The lookup of a variable reference: the current frame's locals, the STATIC
// table of its script entity, the GLOBAL table of that entity's worker (the
// running worker's when no entity is known), then the EXTERN table. Absent
// tables are skipped.
GxOvinVariableSet* GxOvinFindVariable(std::u16string_view name, GxOvinVariableTable* locals,
                                      GxOvinVariableTable* statics, GxOvinVariableTable* globals,
                                      GxOvinVariableTable* externs);

// The four tables of a lookup, in their order; absent ones are null.
using GxOvinLookupTables = std::array<GxOvinVariableTable*, 4>;

// What one lookup of a name remembers for the next lookup of the same name:
// the name's hash, the variable found and the layouts of the four tables
// then. While all four stay, that variable is the answer; an answer from the
// STATIC, GLOBAL or EXTERN table also stays while those three do and the
// locals, which a jump may make anew, cannot hold the name.
struct GxOvinVariableLookup {
    bool hashed = false;
    size_t hash = 0;
    std::array<uint64_t, 4> layouts{};  // all 0: no answer remembered
    int32_t table = -1;                 // 0-3 where found; -1: nowhere
    GxOvinVariableSet* variable = nullptr;
};

// GxOvinFindVariable through the remembered lookup of the same name.
GxOvinVariableSet* GxOvinFindVariable(std::u16string_view name, const GxOvinLookupTables& tables,
                                      GxOvinVariableLookup& lookup);

// The same; a remembered answer whose four tables kept their layouts is
// decided inline.
inline GxOvinVariableSet* GxOvinFindRemembered(std::u16string_view name, const GxOvinLookupTables& tables,
                                               GxOvinVariableLookup& lookup)
{
    if (lookup.variable) {
        bool same = true;
        for (size_t i = 0; i < tables.size(); ++i) {
            same = same && (tables[i] ? tables[i]->GetLayout() : 0) == lookup.layouts[i];
        }
        if (same) {
            return lookup.variable;
        }
    }
    return GxOvinFindVariable(name, tables, lookup);
}
