/*
 * Implements the printf-style formatter over typed arguments. GxFormat scans the format once,
 * copying plain text and parsing each directive into a Spec of flags, width, precision and length
 * bits; a '*' width or precision consumes an argument before the value does. IntegerBody renders
 * integers, GxFormatDouble renders floats through std::to_chars, and AsText renders text; Pad then
 * applies width, justification and zero fill. Arguments are taken strictly in order, and a '*'
 * past the end of the list reads zero.
 */
#include "base/GxFormat.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "base/GxString.h"

// Unsigned and pointer bits are reinterpreted, finite floats truncate toward zero (2.9 gives 2,
// -2.9 gives -2), and NaN, infinities and text give 0.
int64_t GxFormatArg::AsSigned() const
{
    switch (m_Kind) {
    case Kind::Signed: return m_Signed;
    case Kind::Unsigned:
    case Kind::Pointer: return static_cast<int64_t>(m_Unsigned);
    case Kind::Float: return std::isfinite(m_Float) ? static_cast<int64_t>(m_Float) : 0;
    default: return 0;
    }
}

// Any kind other than unsigned or pointer goes through AsSigned, so a signed -1 becomes all ones
// before IntegerBody masks it to the directive's bits.
uint64_t GxFormatArg::AsUnsigned() const
{
    return m_Kind == Kind::Unsigned || m_Kind == Kind::Pointer ? m_Unsigned : static_cast<uint64_t>(AsSigned());
}

// Pointers and text read as 0.0, so "%f" of a string prints "0.000000".
double GxFormatArg::AsFloat() const
{
    switch (m_Kind) {
    case Kind::Float: return m_Float;
    case Kind::Signed: return static_cast<double>(m_Signed);
    case Kind::Unsigned: return static_cast<double>(m_Unsigned);
    default: return 0.0;
    }
}

// Numbers have no text form here: "%s" of 5 prints "(?)".
std::u16string GxFormatArg::AsText() const
{
    switch (m_Kind) {
    case Kind::Text16: return std::u16string(m_Text16);
    case Kind::Text8: return GxUtf8ToUtf16(m_Text8);
    default: return u"(?)";
    }
}

namespace {

// Precision -1 means none was given; bits is the integer width that length modifiers change from
// the default 32.
struct Spec {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool zero = false;
    bool alt = false;
    int width = 0;
    int precision = -1;
    int bits = 32;
};

// Each byte becomes one UTF-16 unit, which holds only for the ASCII that number formatting
// produces.
std::u16string Widen(std::string_view ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

// Example: "%05d" of -42 has body "-42" and fill 2; the prefix length is 1, so the zeros follow
// the sign: "-0042". "%#06x" of 255 gives "0x00ff". Because '-' is tested first, it wins over '0',
// and non-numeric bodies always get spaces.
void Pad(std::u16string& out, std::u16string body, const Spec& spec, bool numeric)
{
    const int fill = spec.width - static_cast<int>(body.size());
    if (fill <= 0) {
        out += body;
    } else if (spec.left) {
        out += body;
        out.append(fill, u' ');
    } else if (spec.zero && numeric) {
        // Zeros go between the sign or "0x" prefix and the digits.
        size_t prefix = 0;
        if (!body.empty() && (body[0] == u'-' || body[0] == u'+' || body[0] == u' ')) {
            prefix = 1;
        }
        if (body.size() >= prefix + 2 && body[prefix] == u'0' && (body[prefix + 1] == u'x' || body[prefix + 1] == u'X')) {
            prefix += 2;
        }
        body.insert(prefix, static_cast<size_t>(fill), u'0');
        out += body;
    } else {
        out.append(fill, u' ');
        out += body;
    }
}

// Signed conversions narrow to the length's bits, so "%hhd" of 200 prints -56; unsigned ones mask
// instead, so "%hu" of 70000 prints 4464.
std::u16string IntegerBody(const GxFormatArg& arg, char conv, const Spec& spec)
{
    const bool isSigned = conv == 'd' || conv == 'i';
    uint64_t magnitude = 0;
    bool negative = false;
    if (isSigned) {
        int64_t v = arg.AsSigned();
        if (spec.bits == 32) {
            v = static_cast<int32_t>(v);
        } else if (spec.bits == 16) {
            v = static_cast<int16_t>(v);
        } else if (spec.bits == 8) {
            v = static_cast<int8_t>(v);
        }
        negative = v < 0;
        // Negating in unsigned arithmetic keeps the smallest int64 value from overflowing.
        magnitude = negative ? uint64_t{0} - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    } else {
        magnitude = arg.AsUnsigned();
        if (spec.bits < 64) {
            magnitude &= (uint64_t{1} << spec.bits) - 1;
        }
    }
    const int base = (conv == 'x' || conv == 'X') ? 16 : conv == 'o' ? 8 : 10;
    char digits[72];
    auto [end, ec] = std::to_chars(digits, digits + sizeof(digits), magnitude, base);
    std::string text(digits, end);
    if (conv == 'X') {
        for (char& c : text) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    // Precision is a minimum digit count: "%.5d" of 42 gives "00042", and "%.0d" of 0 gives no
    // digits.
    if (spec.precision >= 0) {
        if (spec.precision == 0 && magnitude == 0) {
            text.clear();
        } else if (static_cast<int>(text.size()) < spec.precision) {
            text.insert(0, static_cast<size_t>(spec.precision) - text.size(), '0');
        }
    }
    std::string prefix;
    if (negative) {
        prefix = "-";
    } else if (isSigned && spec.plus) {
        prefix = "+";
    } else if (isSigned && spec.space) {
        prefix = " ";
    }
    // Zero gets no "0x"; octal '#' only ensures a leading 0, so "%#o" of 8 gives "010" and "%#.0o"
    // of 0 gives "0".
    if (spec.alt && magnitude != 0 && base == 16) {
        prefix += conv == 'X' ? "0X" : "0x";
    } else if (spec.alt && base == 8 && (text.empty() || text[0] != '0')) {
        text = '0' + text;
    }
    return Widen(prefix + text);
}

}  // namespace

// A negative precision means the default 6. NaN and infinities print as signed lower-case words
// and ignore precision.
std::u16string GxFormatDouble(double value, char conversion, int precision)
{
    if (precision < 0) {
        precision = 6;
    }
    if (std::isnan(value)) {
        return std::signbit(value) ? u"-nan" : u"nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? u"-inf" : u"inf";
    }
    std::chars_format format = std::chars_format::fixed;
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(conversion)));
    if (lower == 'e') {
        format = std::chars_format::scientific;
    } else if (lower == 'g') {
        format = std::chars_format::general;
        // Under general format, precision counts significant digits, and 0 is raised to 1.
        if (precision == 0) {
            precision = 1;
        }
    }
    // 400 characters cover the 309 integer digits of the largest double in fixed form, plus its
    // sign and point, and the precision adds room for the fraction. A failed conversion leaves the
    // text empty.
    std::vector<char> buffer(400 + static_cast<size_t>(precision));
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
    std::string text(buffer.data(), ec == std::errc() ? end : buffer.data());
    if (conversion == 'E' || conversion == 'G') {
        for (char& c : text) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return Widen(text);
}

std::u16string GxFormat(std::u16string_view format, std::initializer_list<GxFormatArg> args)
{
    std::u16string out;
    out.reserve(format.size() + 16 * args.size());
    const GxFormatArg* next = args.begin();
    const GxFormatArg* const last = args.end();
    // Once the list is used up, take() returns this zero, so a '*' without its argument reads as
    // 0.
    const GxFormatArg zero(0);
    auto take = [&]() -> const GxFormatArg& { return next != last ? *next++ : zero; };

    size_t i = 0;
    while (i < format.size()) {
        const char16_t c = format[i];
        if (c != u'%') {
            out.push_back(c);
            ++i;
            continue;
        }
        // start marks the '%' so that an unfinished or unknown directive can be copied back as
        // written.
        const size_t start = i++;
        Spec spec;
        for (; i < format.size(); ++i) {
            const char16_t f = format[i];
            if (f == u'-') spec.left = true;
            else if (f == u'+') spec.plus = true;
            else if (f == u' ') spec.space = true;
            else if (f == u'0') spec.zero = true;
            else if (f == u'#') spec.alt = true;
            else break;
        }
        // A negative '*' width left-justifies at its absolute value: "%*d" with -4 and 7 gives "7
        // ".
        if (i < format.size() && format[i] == u'*') {
            spec.width = static_cast<int>(take().AsSigned());
            if (spec.width < 0) {
                spec.left = true;
                spec.width = -spec.width;
            }
            ++i;
        } else {
            // Digit runs stop growing once they reach 100000, so a long number in a format cannot
            // overflow int.
            while (i < format.size() && format[i] >= u'0' && format[i] <= u'9' && spec.width < 100000) {
                spec.width = spec.width * 10 + (format[i++] - u'0');
            }
        }
        if (i < format.size() && format[i] == u'.') {
            ++i;
            spec.precision = 0;
            if (i < format.size() && format[i] == u'*') {
                spec.precision = static_cast<int>(take().AsSigned());
                ++i;
            } else {
                while (i < format.size() && format[i] >= u'0' && format[i] <= u'9' && spec.precision < 100000) {
                    spec.precision = spec.precision * 10 + (format[i++] - u'0');
                }
            }
        }
        const std::u16string_view rest = format.substr(i);
        // "l" is consumed but keeps 32 bits. Longer modifiers are tested first so that "hh" is not
        // read as "h".
        if (rest.starts_with(u"I64")) spec.bits = 64, i += 3;
        else if (rest.starts_with(u"ll")) spec.bits = 64, i += 2;
        else if (rest.starts_with(u"hh")) spec.bits = 8, i += 2;
        else if (rest.starts_with(u"h")) spec.bits = 16, i += 1;
        else if (rest.starts_with(u"l")) i += 1;
        else if (rest.starts_with(u"z") || rest.starts_with(u"j")) spec.bits = 64, i += 1;
        // A format that ends inside a directive, like "abc %5", copies that directive as written.
        if (i >= format.size()) {
            out.append(format.substr(start));
            break;
        }
        const char16_t conv = format[i++];
        // A directive without its argument prints nothing rather than a made-up value.
        if (conv != u'%' && next == last && std::u16string_view(u"diuxXocsSfFeEgGp").find(conv) != std::u16string_view::npos) {
            continue;
        }
        switch (conv) {
        case u'%': out.push_back(u'%'); break;
        case u'd': case u'i': case u'u': case u'x': case u'X': case u'o':
            // Zero fill applies only without a precision: "%08.3d" of 5 gives "     005".
            Pad(out, IntegerBody(take(), static_cast<char>(conv), spec), spec, spec.precision < 0);
            break;
        case u'c': Pad(out, std::u16string(1, static_cast<char16_t>(take().AsUnsigned())), spec, false); break;
        case u's': case u'S': {
            std::u16string text = take().AsText();
            // Precision limits %s in UTF-16 units.
            if (spec.precision >= 0 && text.size() > static_cast<size_t>(spec.precision)) {
                text.resize(static_cast<size_t>(spec.precision));
            }
            Pad(out, std::move(text), spec, false);
            break;
        }
        case u'f': case u'F': case u'e': case u'E': case u'g': case u'G': {
            const double v = take().AsFloat();
            std::u16string body = GxFormatDouble(v, static_cast<char>(conv), spec.precision);
            // Only values with a clear sign bit get '+' or ' '. NaN and infinities are padded with
            // spaces, never zeros.
            if (!std::signbit(v) && (spec.plus || spec.space)) {
                body.insert(0, 1, spec.plus ? u'+' : u' ');
            }
            Pad(out, std::move(body), spec, std::isfinite(v));
            break;
        }
        case u'p': {
            // %p uses its own spec, so it always prints 16 upper-case hex digits; the caller's
            // spec contributes only width and '-', and its '0' flag pads with spaces.
            Spec pointer;
            pointer.bits = 64;
            pointer.precision = 16;
            Pad(out, IntegerBody(take(), 'X', pointer), spec, false);
            break;
        }
        // An unknown conversion is copied with its flags, width and modifiers, and takes no
        // argument for a value.
        default: out.append(format.substr(start, i - start)); break;
        }
    }
    return out;
}
