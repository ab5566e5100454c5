#include "script/GxOvinVariableTable.h"

#include "data/GxContentReaderBase.h"
#include "data/GxContentWriterBase.h"

namespace {

// A variable record takes at least three values of three bytes each.
constexpr uint32_t kMinRecordBytes = 9;

} // namespace

void GxOvinVariableTable::Clear()
{
    m_Variables.clear();
    m_Index.clear();
}

GxOvinVariableSet* GxOvinVariableTable::Find(std::u16string_view name)
{
    const auto it = m_Index.find(name);
    return it == m_Index.end() ? nullptr : &m_Variables[it->second];
}

GxOvinVariableSet* GxOvinVariableTable::Find(const GxOvinVariableName& name)
{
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
    if (GxOvinVariableSet* existing = Find(name)) {
        return existing;
    }
    m_Index.emplace(std::u16string(name), m_Variables.size());
    GxOvinVariableSet& added = m_Variables.emplace_back();
    added.m_Name = name;
    added.m_Value = value;
    added.m_Scope = scope;
    return &added;
}

GxOvinVariableSet* GxOvinVariableTable::AddFromDefinition(const GxOvinVariableDefinition& definition)
{
    if (GxOvinVariableSet* existing = Find(definition.m_Name)) {
        return existing;
    }
    return Add(definition.m_Name, definition.MakeInitialValue(), definition.m_Scope);
}

bool GxOvinVariableTable::CreateLocal(std::u16string_view name, int32_t index, const GxOvinVariable* value)
{
    GxOvinVariableSet* variable = Find(name);
    if (!variable) {
        variable = Add(name, GxOvinVariable(), GxOvinScopeForTableClass(m_TableClass));
    }
    return variable->m_Value.SetElement(index, value ? *value : GxOvinVariable());
}

void GxOvinVariableTable::ResetByFilter(int32_t filter, const std::vector<GxOvinVariableDefinition>& definitions)
{
    for (GxOvinVariableSet& variable : m_Variables) {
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
    int32_t count = 0;
    for (const GxOvinVariableSet& variable : m_Variables) {
        count += GxOvinFilterSelects(filter, variable.m_Scope) ? 1 : 0;
    }
    bool ok = writer.WriteS32("m_VariablesSize", count);
    for (const GxOvinVariableSet& variable : m_Variables) {
        if (GxOvinFilterSelects(filter, variable.m_Scope)) {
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
    if (reader.GetErrorCount() != 0 || !reader.CheckCount(count, kMinRecordBytes)) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        GxOvinVariableSet record;
        if (!record.LoadContent(reader)) {
            return false;
        }
        if (!GxOvinFilterSelects(filter, record.m_Scope)) {
            continue;
        }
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
    const GxOvinVariableName key(name);
    for (GxOvinVariableTable* table : {locals, statics, globals, externs}) {
        if (GxOvinVariableSet* variable = table ? table->Find(key) : nullptr) {
            return variable;
        }
    }
    return nullptr;
}
