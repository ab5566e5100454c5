// Reading and writing of the lists in script records (labels, definitions,
// scripts, lines, tokens): a counted list whose elements are loaded one by
// one, stopping at the first failure. The count is checked against the
// bytes left before anything is sized by it.
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

#include "data/GxContentReaderBase.h"
#include "data/GxContentWriterBase.h"

// The fewest bytes a value takes in either content form ("xx\n").
inline constexpr uint32_t kGxOvinMinValueBytes = 3;

// `begin(count)` sizes the destination; `load(i)` loads element i.
template <typename Begin, typename Load>
bool GxOvinLoadList(GxContentReaderBase& reader, std::string_view name, uint32_t valuesPerElement, Begin begin,
                    Load load)
{
    uint32_t count = 0;
    if (!reader.ListBegin(name, count) || !reader.CheckCount(count, valuesPerElement * kGxOvinMinValueBytes)) {
        return false;
    }
    begin(count);
    for (uint32_t i = 0; i < count; ++i) {
        if (!load(i)) {
            return false;
        }
    }
    return reader.ListEnd();
}

// `save(element)` writes one element of `elements`.
template <typename Range, typename Save>
bool GxOvinSaveList(GxContentWriterBase& writer, std::string_view name, const Range& elements, Save save)
{
    bool ok = writer.ListBegin(name, "", static_cast<uint32_t>(std::size(elements)));
    for (const auto& element : elements) {
        ok = ok && save(element);
    }
    return ok && writer.ListEnd();
}
