/*
 * Converts text between WIN1252 bytes and UTF-8, one character at a time. Decoding keeps ASCII as
 * it is, takes bytes 0x80..0x9F from kHigh, treats 0xA0..0xFF as the same Latin-1 code point and
 * writes each with putUtf8. Encoding reads each UTF-8 sequence back to a code point, reverses
 * those cases and searches kHigh linearly for the rest.
 */
#include "db/win1252.h"

#include <cstdint>

namespace db {

namespace {

// Code points of bytes 0x80..0x9F; 0 marks the five unassigned bytes (kept as the C1 control).
const uint16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes one code point as 1 to 4 UTF-8 bytes; for example U+20AC (byte 0x80) becomes E2 82 AC and
// U+00E9 (byte 0xE9) becomes C3 A9.
void putUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string win1252ToUtf8(const std::string& in) {
    std::string out;
    out.reserve(in.size() + in.size() / 8);
    for (unsigned char c : in) {
        if (c < 0x80) out += char(c);
        else if (c < 0xA0) putUtf8(out, kHigh[c - 0x80] ? kHigh[c - 0x80] : c);
        else putUtf8(out, c);
    }
    return out;
}

std::string utf8ToWin1252(const std::string& in) {
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size();) {
        unsigned char c = in[i];
        uint32_t cp;
        size_t len;
        if (c < 0x80) { cp = c; len = 1; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
        else { out += '?'; ++i; continue; }  // stray continuation byte
        // A sequence cut off by the end of the input yields a single '?' and ends the conversion.
        if (i + len > in.size()) { out += '?'; break; }
        bool ok = true;
        for (size_t k = 1; k < len; ++k) {
            unsigned char cc = in[i + k];
            if ((cc & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Only the lead byte is consumed, so the byte that broke the sequence is read again as a
        // possible lead.
        if (!ok) { out += '?'; ++i; continue; }
        i += len;
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) { out += char(cp); continue; }
        char mapped = '?';
        for (int k = 0; k < 32; ++k)
            if (kHigh[k] == cp || (kHigh[k] == 0 && cp == uint32_t(0x80 + k))) { mapped = char(0x80 + k); break; }
        out += mapped;
    }
    return out;
}

}  // namespace db
