/*
 * Converts text between UTF-8, UTF-16 and the CP932 code page, and folds ASCII case. UTF-8 and
 * UTF-16 are converted by hand, one code point at a time, and every malformed sequence or lone
 * surrogate becomes U+FFFD, so neither direction fails. CP932 goes through iconv with one
 * descriptor per thread for each direction. Undecodable input becomes a replacement character and
 * conversion carries on; if iconv cannot open the conversion, only ASCII passes through.
 */
#include "base/GxString.h"

#include <iconv.h>

#include <cerrno>
#include <memory>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Code points above U+FFFF become a pair: U+1F600 minus 0x10000 is 0xF600, which gives 0xD83D and
// then 0xDE00. Callers pass only values up to U+10FFFF.
void AppendUtf16(std::u16string& out, char32_t cp)
{
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(cp));
    }
}

// Writes one to four bytes chosen by range; U+00E9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Decodes one UTF-8 sequence at text[i]; advances i. Overlong forms,
// surrogates and truncated sequences decode as U+FFFD consuming one byte.
char32_t DecodeUtf8(std::string_view text, size_t& i)
{
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    // The lead byte fixes the length, its payload bits and the smallest code point that length may
    // encode. A stray continuation byte, or any byte from 0xF8 up, takes the else branch.
    if ((b0 & 0xE0) == 0xC0) {
        length = 2, cp = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, cp = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, cp = b0 & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // Each retry consumes a single byte, so a sequence cut off by the end yields one replacement
    // per byte left.
    if (i + length > text.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Example: C0 80 decodes to 0, below the minimum 0x80, so it is overlong. The C0 becomes
    // U+FFFD, and the lone 80 then becomes a second one. ED A0 80 gives 0xD800, a surrogate, and
    // is rejected the same way.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return cp;
}

// Lets unique_ptr close the descriptor when its thread-local slot is destroyed.
struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

// iconv descriptors carry shift state, so each thread keeps its own.
iconv_t Converter(const char* to, const char* from, IconvHandle& slot)
{
    // A failed open returns (iconv_t)-1 and leaves the slot empty, so the next call tries again.
    if (!slot) {
        iconv_t cd = iconv_open(to, from);
        if (cd == reinterpret_cast<iconv_t>(-1)) {
            return cd;
        }
        slot.reset(cd);
    }
    // The all-null call resets shift state, so state left over from an earlier conversion on this
    // thread cannot affect this one.
    iconv(static_cast<iconv_t>(slot.get()), nullptr, nullptr, nullptr, nullptr);
    return static_cast<iconv_t>(slot.get());
}

// Runs iconv over the whole input; on an undecodable unit of `skip` bytes
// calls onBad and carries on after it.
template <typename OnBad>
void RunIconv(iconv_t cd, const char* in, size_t inLeft, std::string& out, size_t skipUnit, OnBad onBad)
{
    char buffer[4096];
    while (inLeft > 0) {
        char* inPtr = const_cast<char*>(in);
        char* outPtr = buffer;
        size_t outLeft = sizeof(buffer);
        // Each pass converts into the buffer, appends what was written and moves in past the bytes
        // consumed.
        const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buffer, sizeof(buffer) - outLeft);
        in = inPtr;
        if (result != static_cast<size_t>(-1)) {
            continue;
        }
        // E2BIG only means the buffer filled; its contents are already appended, so the loop
        // simply runs again.
        if (errno == E2BIG) {
            continue;
        }
        // EILSEQ (invalid input) or EINVAL (sequence cut at the end).
        const size_t skip = onBad(in, inLeft, skipUnit);
        in += skip;
        inLeft -= skip;
    }
}

}  // namespace

std::u16string GxUtf8ToUtf16(std::string_view text)
{
    std::u16string out;
    // The reserve is an upper bound, since no UTF-8 sequence yields more UTF-16 units than it has
    // bytes.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        AppendUtf16(out, DecodeUtf8(text, i));
    }
    return out;
}

std::string GxUtf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. A lone half of
        // either kind becomes U+FFFD.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

std::u16string GxAnsiToUtf16(std::string_view text)
{
    thread_local IconvHandle slot;
    std::u16string result;
    // The UTF-16LE output lands in a byte string and is reassembled into units below.
    iconv_t cd = Converter("UTF-16LE", "CP932", slot);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        for (char c : text) {
            // Without a converter, ASCII passes through and every other byte becomes
            // kGxAnsiReplacementChar.
            result.push_back(static_cast<unsigned char>(c) < 0x80 ? static_cast<char16_t>(c) : kGxAnsiReplacementChar);
        }
        return result;
    }
    std::string bytes;
    RunIconv(cd, text.data(), text.size(), bytes, 1, [&](const char*, size_t, size_t) {
        // Each undecodable byte adds kGxAnsiReplacementChar in little-endian order and is skipped
        // on its own, so conversion resumes at the next byte.
        bytes.push_back(static_cast<char>(kGxAnsiReplacementChar & 0xFF));
        bytes.push_back(static_cast<char>(kGxAnsiReplacementChar >> 8));
        return size_t{1};
    });
    result.resize(bytes.size() / 2);
    for (size_t i = 0; i < result.size(); ++i) {
        result[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                          (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    }
    return result;
}

std::string GxUtf16ToAnsi(std::u16string_view text)
{
    thread_local IconvHandle slot;
    std::string result;
    iconv_t cd = Converter("CP932", "UTF-16LE", slot);
    // The text is serialised as little-endian bytes because iconv reads a byte stream.
    std::string input(text.size() * 2, '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        input[2 * i] = static_cast<char>(text[i] & 0xFF);
        input[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        for (char16_t c : text) {
            // Without a converter, only ASCII survives and every other unit becomes '?'.
            result.push_back(c < 0x80 ? static_cast<char>(c) : '?');
        }
        return result;
    }
    // Each unconvertible character becomes one '?', so U+1F600 yields a single '?' rather than
    // two.
    RunIconv(cd, input.data(), input.size(), result, 2, [&](const char* at, size_t left, size_t) {
        result.push_back('?');
        // A surrogate pair is one character: skip both halves.
        if (left >= 4) {
            const unsigned unit = static_cast<unsigned char>(at[0]) | (static_cast<unsigned char>(at[1]) << 8);
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                return size_t{4};
            }
        }
        return left >= 2 ? size_t{2} : left;
    });
    return result;
}

char16_t GxFoldAsciiLower(char16_t c)
{
    // Only A to Z change, so folding never depends on locale and never changes length.
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

std::u16string GxFoldAsciiLower(std::u16string_view text)
{
    std::u16string out(text);
    for (char16_t& c : out) {
        c = GxFoldAsciiLower(c);
    }
    return out;
}
