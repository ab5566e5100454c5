// The script value: an integer, a double, a text, an array of values, a
// variable reference, an opcode word or nothing. Values are deep-copied
// everywhere; no two values share a text or an array.
//
// Scripts mostly move integers around, so the storage is a plain union
// whose scalar cases copy, move and destroy inline without a branch into
// the text or array code.
#pragma once

#include <bit>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <utility>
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

    GxOvinVariable() noexcept : m_Bits(0) {}
    GxOvinVariable(const GxOvinVariable& other) : m_ValueType(other.m_ValueType)
    {
        if (other.IsScalar()) {
            m_Bits = other.m_Bits;
        } else {
            CopyHeld(other);
        }
    }
    GxOvinVariable(GxOvinVariable&& other) noexcept : m_ValueType(other.m_ValueType)
    {
        if (other.IsScalar()) {
            m_Bits = other.m_Bits;
        } else {
            MoveHeld(std::move(other));
        }
    }
    GxOvinVariable& operator=(const GxOvinVariable& other)
    {
        if (IsScalar() && other.IsScalar()) {
            m_ValueType = other.m_ValueType;
            m_Bits = other.m_Bits;
        } else if (this != &other) {
            // Through a copy: `other` may be one of our own elements.
            *this = GxOvinVariable(other);
        }
        return *this;
    }
    GxOvinVariable& operator=(GxOvinVariable&& other) noexcept
    {
        // `other` may lie inside the payload about to go: it is read or
        // taken out first.
        if (other.IsScalar()) {
            SetScalar(other.m_ValueType, other.m_Bits);
        } else if (this != &other) {
            GxOvinVariable taken(std::move(other));
            DestroyHeld();
            m_ValueType = taken.m_ValueType;
            MoveHeld(std::move(taken));
        }
        return *this;
    }
    ~GxOvinVariable() { DestroyHeld(); }

    static GxOvinVariable FromInt(int64_t value)
    {
        GxOvinVariable v;
        v.m_ValueType = Int;
        v.m_Bits = value;
        return v;
    }
    static GxOvinVariable FromFloat(double value);
    static GxOvinVariable FromStr(std::u16string_view text);
    // A Str that takes over `text` without a copy.
    static GxOvinVariable FromText(std::u16string text);
    // An array of these elements; the caller keeps to kMaxArraySize.
    static GxOvinVariable FromElements(std::vector<GxOvinVariable> elements);

    uint32_t GetValueType() const { return m_ValueType; }
    bool IsNull() const { return m_ValueType == Null; }

    void Clear() { SetScalar(Null, 0); }
    void SetInt(int64_t value) { SetScalar(Int, value); }
    // Appends to a Str in place; false (and nothing changed) for other types.
    bool AppendToStr(std::u16string_view text)
    {
        if (m_ValueType != Str) {
            return false;
        }
        m_Text += text;
        return true;
    }
    void SetFloat(double value) { SetScalar(Float, std::bit_cast<int64_t>(value)); }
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
    GxOvinVariable* GetElement(int32_t index) { return index == -1 ? this : GetArrayElement(index); }
    // Index -1 replaces the whole value; a larger index makes a scalar an
    // array. False below -1 and at or beyond kMaxArraySize.
    bool SetElement(int32_t index, const GxOvinVariable& value)
    {
        if (index == -1) {
            *this = value;
            return true;
        }
        // A copy first: `value` may be one of our own elements.
        return SetElement(index, GxOvinVariable(value));
    }
    // The same, moving `value` in; it must not be one of this value's own
    // elements.
    bool SetElement(int32_t index, GxOvinVariable&& value);
    const std::vector<GxOvinVariable>* GetArray() const;
    // The elements themselves, to work on or take their storage; null
    // unless an array.
    std::vector<GxOvinVariable>* GetElements() { return m_ValueType == Array ? &m_Elements : nullptr; }

    int64_t GetInt64() const { return m_ValueType == Int ? m_Bits : ConvertToInt64(); }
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
    // The raw payload of Int and Opcode values (the bits of a Float); 0 for
    // texts and arrays.
    int64_t GetRawInt() const { return IsScalar() ? m_Bits : 0; }

    bool SaveContent(GxContentWriterBase& writer) const;
    // True when the reader has counted no error at all.
    bool LoadContent(GxContentReaderBase& reader);

private:
    using Elements = std::vector<GxOvinVariable>;

    static bool HoldsText(uint32_t type) { return type == Str || type == RefVar; }
    // Every type but texts and arrays (unknown ones included) keeps its
    // payload in m_Bits; a Float keeps the bits of its double there.
    bool IsScalar() const { return !m_Held; }
    void SetScalar(uint32_t type, int64_t bits)
    {
        DestroyHeld();
        m_ValueType = type;
        m_Bits = bits;
    }
    void DestroyHeld()
    {
        if (IsScalar()) {
            return;
        }
        if (m_ValueType == Array) {
            DestroyElements();
        } else {
            m_Text.~basic_string();
        }
        m_ValueType = Null;
        m_Held = false;
        m_Bits = 0;
    }
    // Arrays are built and dropped out of line: their elements recurse.
    void DestroyElements();
    void CopyElements(const GxOvinVariable& other);
    GxOvinVariable* GetArrayElement(int32_t index);
    // Constructs the text or array of `other` (same type already set) and
    // marks it held.
    void CopyHeld(const GxOvinVariable& other)
    {
        if (other.m_ValueType == Array) {
            CopyElements(other);
        } else {
            new (&m_Text) std::u16string(other.m_Text);
        }
        m_Held = true;
    }
    // Takes the text or array of `other`, which is left Null: dropping a
    // value moved from then costs nothing.
    void MoveHeld(GxOvinVariable&& other) noexcept
    {
        if (other.m_ValueType == Array) {
            new (&m_Elements) Elements(std::move(other.m_Elements));
            other.m_Elements.~Elements();
        } else {
            new (&m_Text) std::u16string(std::move(other.m_Text));
            other.m_Text.~basic_string();
        }
        m_Held = true;
        other.m_ValueType = Null;
        other.m_Held = false;
        other.m_Bits = 0;
    }
    void SetText(uint32_t type, std::u16string_view text);
    int64_t ConvertToInt64() const;
    bool LoadContent(GxContentReaderBase& reader, int depth);

    uint32_t m_ValueType = Null;
    // A text or an array is constructed in the union (types Str, RefVar and
    // Array); one flag, so the scalar paths test a single byte.
    bool m_Held = false;
    union {
        int64_t m_Bits;
        std::u16string m_Text;
        Elements m_Elements;
    };
};

// Display name of a value type for the variable dump ("Int", ... "Unknown").
const char16_t* GxOvinValueTypeName(uint32_t type);
