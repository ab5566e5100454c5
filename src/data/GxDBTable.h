// A database table with typed rows: each column maps to a member of Row.
#pragma once

#include <array>
#include <variant>
#include <vector>

#include "data/GxDBBase.h"
#include "data/GxDBParse.h"

// The slot count of a multi-slot column; StoreField writes the array alternative at index slot, so
// slot must stay below this.
inline constexpr int kGxDBFileNameSlots = 32;

// There is one pointer-to-member per column, and the alternative it holds selects which parser
// StoreField applies.
template <typename Row>
using GxDBMember = std::variant<int32_t Row::*, uint32_t Row::*, float Row::*, std::u16string Row::*,
                                std::array<std::u16string, kGxDBFileNameSlots> Row::*>;

// All Capacity rows exist from construction with their default values. The overrides give GxDBBase
// the column layout and per-field access by row and column index.
template <typename Row, int32_t Capacity>
class GxDBTable : public GxDBBase {
public:
    using RowType = Row;

    // No range check; callers keep 0 <= index < capacity.
    Row* GetRow(int32_t index) { return &m_Rows[index]; }
    const Row* GetRow(int32_t index) const { return &m_Rows[index]; }
    int32_t GetCapacity() const override { return Capacity; }

protected:
    // columns and members are parallel: member i receives column i. Only spans are kept, so both
    // arrays must outlive the table.
    GxDBTable(std::span<const GxDBColumnInfo> columns, std::span<const GxDBMember<Row>> members,
              const char16_t* outOfRange)
        : m_Columns(columns), m_Members(members), m_OutOfRange(outOfRange)
    {
    }

    std::span<const GxDBColumnInfo> GetColumns() const override { return m_Columns; }
    const char16_t* GetOutOfRangeMessage() const override { return m_OutOfRange; }

    // Neither row nor column is range-checked; slot matters only for array members.
    void StoreField(int32_t row, int32_t column, int32_t slot, std::u16string_view text) override
    {
        Row& target = m_Rows[row];
        std::visit(
            [&](auto member) {
                auto& field = target.*member;
                using Field = std::remove_reference_t<decltype(field)>;
                if constexpr (std::is_same_v<Field, int32_t>) {
                    field = GxDBParseInt(text);
                } else if constexpr (std::is_same_v<Field, uint32_t>) {
                    // Unsigned columns reuse the signed parser, and the cast keeps the bits, so
                    // "0xFFFFFFFF" stores 4294967295.
                    field = static_cast<uint32_t>(GxDBParseInt(text));
                } else if constexpr (std::is_same_v<Field, float>) {
                    field = GxDBParseFloat(text);
                } else if constexpr (std::is_same_v<Field, std::u16string>) {
                    field = text;
                } else {
                    field[slot] = text;
                }
            },
            m_Members[column]);
    }

    void* FieldPointer(int32_t row, int32_t column) override
    {
        // The address is returned whatever the member type, so the caller must know the type from
        // the column's info.
        return std::visit([&](auto member) -> void* { return &(m_Rows[row].*member); }, m_Members[column]);
    }

    const std::u16string* StringField(int32_t row, int32_t column) const override
    {
        // Gives null for every non-string column, the file-name array included.
        const auto* member = std::get_if<std::u16string Row::*>(&m_Members[column]);
        return member ? &(m_Rows[row].**member) : nullptr;
    }

private:
    std::vector<Row> m_Rows = std::vector<Row>(Capacity);
    std::span<const GxDBColumnInfo> m_Columns;
    std::span<const GxDBMember<Row>> m_Members;
    const char16_t* m_OutOfRange;
};
