/*
 * Loads a text table into a derived class's storage. Each line that is neither blank nor a comment
 * is split into as many fields as the columns take, and the first field gives the row ID. Every
 * field is then handed to StoreField by column and slot. The derived class supplies the columns,
 * the capacity and the storage, and the name lookups scan its column list. m_MaxID only grows.
 */
#include "data/GxDBBase.h"

#include "base/GxLog.h"
#include "data/GxDBParse.h"
#include "data/GxTextLines.h"

bool GxDBBase::Load(std::u16string_view path)
{
    std::vector<std::u16string> lines;
    return GxLoadTextLines(path, lines) && LoadLines(lines);
}

bool GxDBBase::LoadLines(const std::vector<std::u16string>& lines)
{
    for (const std::u16string& line : lines) {
        // Column titles are written as comments.
        if (line.empty() || line[0] == u'#') {
            continue;
        }
        if (!LoadRow(line)) {
            return false;
        }
    }
    return true;
}

int32_t GxDBBase::FieldCount() const
{
    int32_t count = 0;
    // Sums the fields each column takes in the file: columns of 1, 1 and 32 fields give 34.
    for (const GxDBColumnInfo& column : GetColumns()) {
        count += column.fieldCount;
    }
    return count;
}

bool GxDBBase::LoadRow(std::u16string_view line)
{
    const std::vector<std::u16string> fields = GxDBSplitFields(line, FieldCount());
    const int32_t id = GxDBParseInt(fields[0]);
    if (id < 0 || id >= GetCapacity()) {
        ErrorLog(GetOutOfRangeMessage(), id);
        return false;
    }
    if (id > m_MaxID) {
        m_MaxID = id;
    }
    const std::span<const GxDBColumnInfo> columns = GetColumns();
    // One field index runs across all columns. With ID, Name and a 32-field column, fields 0 and 1
    // go to columns 0 and 1, and fields 2 to 33 go to slots 0 to 31 of column 2. The ID field is
    // stored as well.
    size_t field = 0;
    for (int32_t column = 0; column < static_cast<int32_t>(columns.size()); ++column) {
        for (int32_t slot = 0; slot < columns[column].fieldCount; ++slot) {
            StoreField(id, column, slot, fields[field++]);
        }
    }
    return true;
}

int32_t GxDBBase::GetColumnIndex(std::u16string_view column) const
{
    const std::span<const GxDBColumnInfo> columns = GetColumns();
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name == column) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

void* GxDBBase::GetField(int32_t row, std::u16string_view column)
{
    const int32_t index = GetColumnIndex(column);
    return index > 0 ? FieldPointer(row, index) : nullptr;
}

int32_t GxDBBase::GetColumnType(std::u16string_view column) const
{
    const int32_t index = GetColumnIndex(column);
    return index >= 0 ? GetColumns()[index].type : 0;
}

int32_t GxDBBase::GetColumnSlotCount(std::u16string_view column) const
{
    const int32_t index = GetColumnIndex(column);
    return index >= 0 ? GetColumns()[index].slotCount : 0;
}

int32_t GxDBBase::FindByName(std::u16string_view name) const
{
    const int32_t column = GetColumnIndex(u"Name");
    if (column < 0) {
        return 0;
    }
    // Scans every row up to the capacity and skips rows whose StringField is null; the lowest
    // matching row wins.
    for (int32_t row = 0; row < GetCapacity(); ++row) {
        const std::u16string* text = StringField(row, column);
        if (text && *text == name) {
            return row;
        }
    }
    return 0;
}
