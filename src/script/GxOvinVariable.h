// The script value: an integer, a double, a text, an array of values, a
// variable reference, an opcode word or nothing. Values are deep-copied
// everywhere; no two values share a text or an array.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class GxContentReaderBase;
class GxContentWriterBase;

class GxOvinVariable {
public:
    enum ValueType : uint32_t {
        Int = 7,
        Float = 10,
        Str = 25,
        Array = 39,
        RefVar = 250,
        Opcode = 253,
        Null = 254,
    };

    // No array grows beyond this many elements: an index from a script such
    // as 2 000 000 000 must fail instead of allocating gigabytes.
    static constexpr uint32_t kMaxArraySize = 1u << 20;
    // Arrays nest at most this deep: loading refuses deeper ones and scripts
    // cannot build them, so copying, dumping, saving and deleting a value
    // never recurse further, and whatever a script builds loads back.
    static constexpr int kMaxNesting = 64;

    GxOvinVariable() = default;
    static GxOvinVariable FromInt(int64_t value);
    static GxOvinVariable FromFloat(double value);
    static GxOvinVariable FromStr(std::u16string_view text);

    uint32_t GetValueType() const { return m_ValueType; }
    bool IsNull() const { return m_ValueType == Null; }

    void Clear();
    void SetInt(int64_t value);
    void SetFloat(double value);
    void SetStr(std::u16string_view text);
    void SetRefVar(std::u16string_view name);
    void SetOpcode(int32_t value);
    // False (and the value unchanged) beyond kMaxArraySize.
    bool MakeArray(uint32_t size);
    bool ResizeArray(uint32_t size);
    void Assign(const GxOvinVariable& other) { *this = other; }

    // Index -1 is the value itself. Reading past the end grows the array.
    // Null for a negative index, a value that is not an array or an index
    // at or beyond kMaxArraySize.
    GxOvinVariable* GetElement(int32_t index);
    // Index -1 replaces the whole value; a larger index makes a scalar an
    // array. False below -1 and at or beyond kMaxArraySize.
    bool SetElement(int32_t index, const GxOvinVariable& value);
    // The same, moving `value` in; it must not be one of this value's own
    // elements.
    bool SetElement(int32_t index, GxOvinVariable&& value);
    const std::vector<GxOvinVariable>* GetArray() const;

    int64_t GetInt64() const;
    int32_t GetInt32() const;
    double GetFloat() const;
    std::u16string GetStr() const;
    // The text of a Str or RefVar value without a copy; null for others.
    const std::u16string* GetText() const;
    uint32_t GetArraySize() const;
    // Whether arrays nest more than `levels` deep in this value (a scalar
    // nests 0 deep, an array of scalars 1); looks no deeper than needed.
    bool NestsDeeperThan(int levels) const;
    size_t GetStrLength() const;
    // The raw payload of Int and Opcode values (the bits of a Float).
    int64_t GetRawInt() const;

    bool SaveContent(GxContentWriterBase& writer) const;
    // True when the reader has counted no error at all.
    bool LoadContent(GxContentReaderBase& reader);

private:
    bool LoadContent(GxContentReaderBase& reader, int depth);

    using Payload = std::variant<int64_t, double, std::u16string, std::vector<GxOvinVariable>>;
    Payload m_Payload{int64_t{0}};
    uint32_t m_ValueType = Null;
};

// Display name of a value type for the variable dump ("Int", ... "Unknown").
const char16_t* GxOvinValueTypeName(uint32_t type);
