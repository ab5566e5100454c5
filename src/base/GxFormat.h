// Type-safe printf-style formatting into UTF-16. The engine's messages are
// printf formats ("GxTaskManage::RegisterTaskName/TaskName重複を検出 (%s)\n"), so
// the familiar directives are kept, but every argument carries its own type:
// a wrong or missing argument prints wrongly instead of reading the stack.
// Numbers never depend on the process locale.
// Text from scripts or files is only ever an argument, never the format.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

class GxFormatArg {
public:
    enum class Kind { Signed, Unsigned, Float, Text16, Text8, Pointer };

    template <typename T>
        requires std::is_integral_v<T>
    GxFormatArg(T value)
    {
        if constexpr (std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t> || std::is_unsigned_v<T>) {
            m_Kind = Kind::Unsigned;
            m_Unsigned = static_cast<uint64_t>(value);
        } else {
            m_Kind = Kind::Signed;
            m_Signed = static_cast<int64_t>(value);
        }
    }
    GxFormatArg(double value) : m_Kind(Kind::Float), m_Float(value) {}
    GxFormatArg(float value) : m_Kind(Kind::Float), m_Float(value) {}
    GxFormatArg(const char16_t* text) : m_Kind(Kind::Text16), m_Text16(text ? text : u"(null)") {}
    GxFormatArg(std::u16string_view text) : m_Kind(Kind::Text16), m_Text16(text) {}
    GxFormatArg(const std::u16string& text) : m_Kind(Kind::Text16), m_Text16(text) {}
    // Narrow text is UTF-8.
    GxFormatArg(const char* text) : m_Kind(Kind::Text8), m_Text8(text ? text : "(null)") {}
    GxFormatArg(std::string_view text) : m_Kind(Kind::Text8), m_Text8(text) {}
    GxFormatArg(const std::string& text) : m_Kind(Kind::Text8), m_Text8(text) {}
    GxFormatArg(const void* pointer) : m_Kind(Kind::Pointer), m_Unsigned(reinterpret_cast<uintptr_t>(pointer)) {}

    Kind GetKind() const { return m_Kind; }
    int64_t AsSigned() const;
    uint64_t AsUnsigned() const;
    double AsFloat() const;
    std::u16string AsText() const;

private:
    Kind m_Kind;
    int64_t m_Signed = 0;
    uint64_t m_Unsigned = 0;
    double m_Float = 0.0;
    std::u16string_view m_Text16;
    std::string_view m_Text8;
};

// Supports flags "-+ 0#", width and precision (also "*"), the length
// modifiers hh h l ll I64 z (without ll/I64/z integers are 32-bit, as on the
// original platform: "%x" of -1 is "ffffffff"), and d i u x X o c s S f F e E
// g G p %. Unknown directives are copied as they stand.
std::u16string GxFormat(std::u16string_view format, std::initializer_list<GxFormatArg> args);

template <typename... Args>
std::u16string GxFormatText(std::u16string_view format, const Args&... args)
{
    return GxFormat(format, {GxFormatArg(args)...});
}

// Locale-independent number text, shared by everything that prints numbers.
std::u16string GxFormatDouble(double value, char conversion, int precision);
