// The text databases: fixed-capacity tables of rows indexed by the numeric
// ID in the first column, every other column with a fixed type. Loaded once
// at start-up and read-only afterwards.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Column types, the content value codes of the same meaning.
enum GxDBColumnType : int32_t {
    DBCOLUMN_INT = 5,
    DBCOLUMN_UINT = 6,
    DBCOLUMN_FLOAT = 9,
    DBCOLUMN_STRING = 25,
};

struct GxDBColumnInfo {
    const char16_t* name;
    int32_t type;
    int32_t fieldCount;  // fields the column takes in the file (32 for the CG file names)
    int32_t slotCount;   // slots consumers scan (GetColumnSlotCount), 0 for plain columns
};

class GxDBBase {
public:
    virtual ~GxDBBase() = default;

    int32_t GetMaxID() const { return m_MaxID; }
    int32_t GetColumnCount() const { return static_cast<int32_t>(GetColumns().size()); }
    virtual int32_t GetCapacity() const = 0;
    // Reads the file; stops at an ID outside the table (rows before stay).
    bool Load(std::u16string_view path);
    bool LoadLines(const std::vector<std::u16string>& lines);
    // Pointer to the member of row `row` for the column, null for an
    // unknown name or "ID". Callers keep 0 <= row < capacity.
    void* GetField(int32_t row, std::u16string_view column);
    int32_t GetColumnIndex(std::u16string_view column) const;
    int32_t GetColumnType(std::u16string_view column) const;
    int32_t GetColumnSlotCount(std::u16string_view column) const;
    // The row whose "Name" equals `name` exactly; 0 when none does.
    int32_t FindByName(std::u16string_view name) const;

protected:
    virtual std::span<const GxDBColumnInfo> GetColumns() const = 0;
    // The message for an ID outside the table ("DBAvgChar/ID out of range(%d)\n").
    virtual const char16_t* GetOutOfRangeMessage() const = 0;
    virtual void StoreField(int32_t row, int32_t column, int32_t slot, std::u16string_view text) = 0;
    virtual void* FieldPointer(int32_t row, int32_t column) = 0;
    virtual const std::u16string* StringField(int32_t row, int32_t column) const = 0;

private:
    bool LoadRow(std::u16string_view line);
    int32_t FieldCount() const;

    int32_t m_MaxID = 0;
};
