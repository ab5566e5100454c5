/*
 * Keeps a table's variables in a vector in creation order, with a hash map from name to position
 * and a 64-bit summary of name-hash bits. Every change that can add or move a name gives the table
 * a new layout stamp from a process-wide counter, so a remembered lookup can tell whether the
 * positions it saw still hold. GxOvinFindVariable tries the tables in order (locals, statics,
 * globals, externs), skips any whose bit summary rules the name out, and stores its answer in a
 * GxOvinVariableLookup for the next call.
 */
#include "script/GxOvinVariableTable.h"

#include <algorithm>
#include <atomic>

#include "data/GxContentReaderBase.h"
#include "data/GxContentWriterBase.h"

namespace {

// A variable record takes at least three values of three bytes each.
constexpr uint32_t kMinRecordBytes = 9;

// The counter starts at 1, so no stamp is 0, the value a lookup uses for an absent table. Relaxed
// order is enough because only uniqueness matters.
uint64_t NewLayout()
{
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

GxOvinVariableTable::GxOvinVariableTable(int32_t tableClass) : m_TableClass(tableClass), m_Layout(NewLayout()) {}

// The names, positions and bits are copied but the stamp is not. A lookup that remembered the
// source therefore never accepts a pointer into the copy.
GxOvinVariableTable::GxOvinVariableTable(const GxOvinVariableTable& other)
    : m_Variables(other.m_Variables), m_Index(other.m_Index), m_TableClass(other.m_TableClass),
      m_Layout(NewLayout()), m_NameBits(other.m_NameBits)
{
}

GxOvinVariableTable& GxOvinVariableTable::operator=(const GxOvinVariableTable& other)
{
    if (this != &other) {
        m_Variables = other.m_Variables;
        m_Index = other.m_Index;
        m_TableClass = other.m_TableClass;
        // The assigned table now holds its variables in other storage, so it takes a new stamp as
        // well.
        m_Layout = NewLayout();
        m_NameBits = other.m_NameBits;
    }
    return *this;
}

void GxOvinVariableTable::Clear()
{
    m_Variables.clear();
    m_Index.clear();
    m_Layout = NewLayout();
    // With no bits set, MayHold answers false for every hash.
    m_NameBits = 0;
}

void GxOvinVariableTable::ResetTo(std::u16string_view name, const GxOvinVariable& value, int32_t scope)
{
    if (m_Variables.size() == 1 && m_Variables.front().m_Name == name) {
        // The same single name at the same place: only the value changes,
        // so the layout stays.
        GxOvinVariableSet& only = m_Variables.front();
        only.m_Value = value;
        only.m_Scope = scope;
        return;
    }
    // A copy first: `value` may be one of our own variables.
    const GxOvinVariable copy = value;
    Clear();
    Add(name, copy, scope);
}

GxOvinVariableSet* GxOvinVariableTable::Find(std::u16string_view name)
{
    const auto it = m_Index.find(name);
    return it == m_Index.end() ? nullptr : &m_Variables[it->second];
}

GxOvinVariableSet* GxOvinVariableTable::Find(const GxOvinVariableName& name)
{
    // NameHash returns the stored hash and the transparent equality compares the text, so this
    // lookup builds no string.
    const auto it = m_Index.find(name);
    return it == m_Index.end() ? nullptr : &m_Variables[it->second];
}

const GxOvinVariableSet* GxOvinVariableTable::Find(std::u16string_view name) const
{
    const auto it = m_Index.find(name);
    return it == m_Index.end() ? nullptr : &m_Variables[it->second];
}

GxOvinVariableSet* GxOvinVariableTable::Add(std::u16string_view name, const GxOvinVariable& value, int32_t scope)
{
    // A duplicate name returns the existing variable; its value and scope are not overwritten.
    if (GxOvinVariableSet* existing = Find(name)) {
        return existing;
    }
    // The position is taken before the push, so the new element's index equals the old size. For
    // example, the third name added is stored at 2.
    m_Index.emplace(std::u16string(name), m_Variables.size());
    m_Layout = NewLayout();
    // Bits are only ever added here and removed only by Clear, so MayHold can err only toward
    // true.
    m_NameBits |= NameBits(GxOvinVariableName(name).hash);
    // The returned pointer stays valid only until the next Add, which may reallocate the vector.
    GxOvinVariableSet& added = m_Variables.emplace_back();
    added.m_Name = name;
    added.m_Value = value;
    added.m_Scope = scope;
    return &added;
}

GxOvinVariableSet* GxOvinVariableTable::AddFromDefinition(const GxOvinVariableDefinition& definition)
{
    // The check comes before MakeInitialValue, so an existing name costs no copy of the initial
    // value.
    if (GxOvinVariableSet* existing = Find(definition.m_Name)) {
        return existing;
    }
    return Add(definition.m_Name, definition.MakeInitialValue(), definition.m_Scope);
}

bool GxOvinVariableTable::CreateLocal(std::u16string_view name, int32_t index, const GxOvinVariable* value)
{
    GxOvinVariableSet* variable = Find(name);
    if (!variable) {
        // A missing name is created Null, with the scope for this table class, before the element
        // is stored.
        variable = Add(name, GxOvinVariable(), GxOvinScopeForTableClass(m_TableClass));
    }
    // Index -1 stores the whole value. For example, index 4 on a new Null variable makes it an
    // array through SetElement.
    return variable->m_Value.SetElement(index, value ? *value : GxOvinVariable());
}

void GxOvinVariableTable::ResetByFilter(int32_t filter, const std::vector<GxOvinVariableDefinition>& definitions)
{
    for (GxOvinVariableSet& variable : m_Variables) {
        // Both tests must pass: the filter picks scopes, and the table class limits which scopes
        // this table holds.
        if (!GxOvinFilterSelects(filter, variable.m_Scope) ||
            !GxOvinTableClassHoldsScope(m_TableClass, variable.m_Scope)) {
            continue;
        }
        const GxOvinVariableDefinition* definition = GxOvinFindDefinition(definitions, variable.m_Name);
        variable.m_Value = definition ? definition->MakeInitialValue() : GxOvinVariable();
    }
}

bool GxOvinVariableTable::SaveContent(GxContentWriterBase& writer, int32_t filter) const
{
    // The count is written before the records, so it is taken first. The second loop must select
    // exactly the same variables.
    int32_t count = 0;
    for (const GxOvinVariableSet& variable : m_Variables) {
        count += GxOvinFilterSelects(filter, variable.m_Scope) ? 1 : 0;
    }
    bool ok = writer.WriteS32("m_VariablesSize", count);
    for (const GxOvinVariableSet& variable : m_Variables) {
        if (GxOvinFilterSelects(filter, variable.m_Scope)) {
            // After a failed write, the remaining records are not written.
            ok = ok && variable.SaveContent(writer);
        }
    }
    return ok;
}

bool GxOvinVariableTable::LoadContent(GxContentReaderBase& reader, int32_t filter)
{
    const int32_t count = reader.ReadS32("m_VariablesSize");
    if (count < 0) {
        reader.CountError(u"GxOvinVariableTable::LoadContent/Bad Variable Count\n");
        return false;
    }
    // Errors counted earlier, or a count that CheckCount refuses at kMinRecordBytes per record,
    // stop the load before any record is read.
    if (reader.GetErrorCount() != 0 || !reader.CheckCount(count, kMinRecordBytes)) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        // Each record is read whole even when the filter drops it, which keeps the reader in step
        // with the next record.
        GxOvinVariableSet record;
        if (!record.LoadContent(reader)) {
            return false;
        }
        if (!GxOvinFilterSelects(filter, record.m_Scope)) {
            continue;
        }
        // An existing name takes only the loaded value. Its scope and position stay, so the layout
        // stamp is unchanged.
        if (GxOvinVariableSet* existing = Find(record.m_Name)) {
            existing->m_Value = std::move(record.m_Value);
        } else {
            Add(record.m_Name, record.m_Value, record.m_Scope);
        }
    }
    return true;
}

const GxOvinVariableDefinition* GxOvinFindDefinition(const std::vector<GxOvinVariableDefinition>& definitions,
                                                     std::u16string_view name)
{
    // This is a linear scan that returns the first definition with this name, or null when none
    // matches.
    for (const GxOvinVariableDefinition& definition : definitions) {
        if (definition.m_Name == name) {
            return &definition;
        }
    }
    return nullptr;
}

GxOvinVariableSet* GxOvinFindVariable(std::u16string_view name, GxOvinVariableTable* locals,
                                      GxOvinVariableTable* statics, GxOvinVariableTable* globals,
                                      GxOvinVariableTable* externs)
{
    // A fresh lookup has table -1, so this always searches all four tables.
    GxOvinVariableLookup lookup;
    return GxOvinFindVariable(name, {locals, statics, globals, externs}, lookup);
}

GxOvinVariableSet* GxOvinFindVariable(std::u16string_view name, const GxOvinLookupTables& tables,
                                      GxOvinVariableLookup& lookup)
{
    // The hash is computed once per lookup object and reused on later calls, so a lookup must
    // always be used with the same name.
    if (!lookup.hashed) {
        lookup.hash = GxOvinVariableName(name).hash;
        lookup.hashed = true;
    }
    const GxOvinVariableName key(name, lookup.hash);
    // An absent table takes stamp 0, which no real table has.
    std::array<uint64_t, 4> layouts{};
    for (size_t i = 0; i < tables.size(); ++i) {
        layouts[i] = tables[i] ? tables[i]->GetLayout() : 0;
    }
    GxOvinVariableTable* locals = tables[0];
    const bool outerSame = std::equal(layouts.begin() + 1, layouts.end(), lookup.layouts.begin() + 1);
    // This is the shortcut. If the answer came from table 1 to 3, those tables kept their stamps,
    // and the current locals are absent or cannot hold the name, then the locals' new stamp is
    // recorded and the old answer returned. A remembered miss (-1) or local (0) never takes this
    // path.
    if (outerSame && lookup.table > 0 && !(locals && locals->MayHold(key.hash))) {
        lookup.layouts[0] = layouts[0];
        return lookup.variable;
    }
    // Otherwise every table is searched again and the result is remembered, including a miss as
    // table -1 with a null variable.
    lookup.layouts = layouts;
    lookup.table = -1;
    lookup.variable = nullptr;
    for (size_t i = 0; i < tables.size() && !lookup.variable; ++i) {
        // MayHold screens each table before the map lookup. The first table holding the name wins,
        // so a local hides a static, global or extern of the same name.
        if (GxOvinVariableSet* variable = tables[i] && tables[i]->MayHold(key.hash) ? tables[i]->Find(key) : nullptr) {
            lookup.table = static_cast<int32_t>(i);
            lookup.variable = variable;
        }
    }
    return lookup.variable;
}
