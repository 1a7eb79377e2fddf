/*
 * Converts XML character data to plain UTF-8 within its own buffer, and plain text back to
 * character data. Decoding keeps a read and a write position in the same bytes, with the write
 * position at or behind the read position; plain stretches are moved along and an '&' goes to
 * decodeReference, which writes numeric references through appendUtf8. Where SSE2 is available,
 * sixteen bytes are handled per step and the byte loop does the rest; without it the byte loop
 * does everything. Escaping is separate and appends to a QByteArray.
 */
#include "CharacterData.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Vantel::Core::Xml::CharacterData {

namespace {

// Writes one to four bytes and advances `out`; the caller must have checked that `code` is at most
// 0x10FFFF. 0xFC becomes 0xC3 0xBC.
void appendUtf8(char*& out, uint32_t code)
{
    if (code < 0x80) {
        *out++ = char(code);
    } else if (code < 0x800) {
        *out++ = char(0xC0 | (code >> 6));
        *out++ = char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = char(0xE0 | (code >> 12));
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
        *out++ = char(0x80 | (code & 0x3F));
    } else {
        *out++ = char(0xF0 | (code >> 18));
        *out++ = char(0x80 | ((code >> 12) & 0x3F));
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
        *out++ = char(0x80 | (code & 0x3F));
    }
}

// Decodes one reference at `in` (an '&') into `out`; false, with nothing
// written, when it is none.
bool decodeReference(const char*& in, const char* end, char*& out)
{
    // The strict comparison counts the '&' too: for "lt;" at least four bytes must be left before
    // `end`.
    const auto is = [&](const char* name) {
        const size_t length = std::strlen(name);
        return size_t(end - in) > length && std::memcmp(in + 1, name, length) == 0;
    };
    if (is("lt;")) { *out++ = '<'; in += 4; return true; }
    if (is("gt;")) { *out++ = '>'; in += 4; return true; }
    if (is("amp;")) { *out++ = '&'; in += 5; return true; }
    if (is("quot;")) { *out++ = '"'; in += 6; return true; }
    if (is("apos;")) { *out++ = '\''; in += 6; return true; }
    // The shortest numeric reference, such as "&#9;", has four bytes, so reading in[2] below stays
    // inside the data.
    if (end - in < 4 || in[1] != '#')
        return false;
    // Only a small x marks hexadecimal. "&#X41;" finds no digit and is left as plain text.
    const bool hex = in[2] == 'x';
    const char* digit = in + (hex ? 3 : 2);
    // Any number of digits (leading zeros are allowed); a value past the
    // last character is none.
    uint32_t code = 0;
    int digits = 0;
    for (; digit < end; ++digit, ++digits) {
        const char c = *digit;
        int value = -1;
        if (c >= '0' && c <= '9')
            value = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            value = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            value = c - 'A' + 10;
        if (value < 0)
            break;
        // Once past the limit the value stops growing, so it cannot wrap around to a valid one.
        // The largest possible result, 0x10FFFF * 16 + 15, still fits 32 bits.
        if (code <= 0x10FFFF)
            code = code * (hex ? 16 : 10) + uint32_t(value);
    }
    if (digits == 0 || digit >= end || *digit != ';' || code > 0x10FFFF)
        return false;
    // Written only after the whole reference was read, since `out` may point into it. The encoded
    // character is shorter than its reference, so unread bytes are not touched.
    appendUtf8(out, code);
    in = digit + 1;
    return true;
}

} // namespace

// The result is not terminated: bytes after the returned length are leftovers of the input.
qsizetype decodeInPlace(char* begin, char* end, char** stop)
{
    const char* in = begin;
    char* out = begin;
#if defined(__SSE2__)
    const __m128i amp = _mm_set1_epi8('&');
    const __m128i open = _mm_set1_epi8('<');
    const __m128i carriage = _mm_set1_epi8('\r');
#endif
    while (true) {
#if defined(__SSE2__)
        // Sixteen bytes a step up to the next byte that needs a look. The
        // output never runs ahead of the input, so a step may store all
        // sixteen unless the bytes after the one that stopped it are still
        // to be read from where the store would put them.
        while (end - in >= 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
            const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, amp), _mm_cmpeq_epi8(block, open)),
                                              _mm_cmpeq_epi8(block, carriage));
            // One bit per byte, the lowest for the first: with "abc&" at the start of the block
            // bit 3 is the lowest one set, so three bytes can be moved.
            const unsigned mask = unsigned(_mm_movemask_epi8(hits));
            if (mask == 0) {
                // Overlap does no harm here: the block is already in a register, and the store
                // ends no later than the input just consumed.
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
                in += 16;
                out += 16;
                continue;
            }
            const int ahead = __builtin_ctz(mask);
            // With a gap of 5 and a hit at 3, a full store would reach up to in + 10 and overwrite
            // input from in + 3 on that is still unread. From a gap of 16 on it ends before `in`.
            if (in - out >= 16)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
            else
                std::memmove(out, in, size_t(ahead));
            in += ahead;
            out += ahead;
            break;
        }
#endif
        // Handles the last bytes that do not fill a block, and ends at once when the block loop
        // stopped on a special byte.
        while (in < end && *in != '&' && *in != '<' && *in != '\r')
            *out++ = *in++;
        if (in >= end || *in == '<')
            break;
        // "a\r\nb" becomes "a\nb"; the output falls one byte further behind.
        if (*in == '\r') {
            *out++ = '\n';
            ++in;
            if (in < end && *in == '\n')
                ++in;
        } else if (!decodeReference(in, end, out)) {
            *out++ = *in++;
        }
    }
    *stop = const_cast<char*>(in);
    return qsizetype(out - begin);
}

// Unchanged stretches are appended in one go: for "a<b" the run "a", then the reference, then "b"
// after the loop.
void appendEscaped(QByteArray& out, const char* text, qsizetype size)
{
    out.reserve(out.size() + size);
    const char* run = text;
    const char* const end = text + size;
    for (const char* at = text; at < end; ++at) {
        const char* reference = nullptr;
        switch (*at) {
        case '&': reference = "&amp;"; break;
        case '<': reference = "&lt;"; break;
        case '>': reference = "&gt;"; break;
        // A raw carriage return would come back as '\n' when read, so it has to travel as a
        // reference.
        case '\r': reference = "&#13;"; break;
        default: continue;
        }
        out.append(run, at - run);
        out.append(reference);
        run = at + 1;
    }
    out.append(run, end - run);
}

} // namespace Vantel::Core::Xml::CharacterData
