/*
 * Escapes text for JSON string literals and for semicolon CSV fields.
 */
#include "data/texto_exportacao.h"

#include <cstdio>

namespace data {

std::string jsonTexto(const std::string& s) {
    std::string o = "\"";
    for (unsigned char ch : s) {
        switch (ch) {
            case '"': o += "\\\""; break;
            case '\\': o += "\\\\"; break;
            case '\n': o += "\\n"; break;
            case '\r': o += "\\r"; break;
            case '\t': o += "\\t"; break;
            default:
                if (ch < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", ch);
                    o += buf;
                } else {
                    o += char(ch);
                }
        }
    }
    return o + "\"";
}

std::string csvCampo(const std::string& s) {
    // Left bare when no ';', quote, CR or LF occurs; otherwise quoted with inner quotes doubled:
    // a"b becomes "a""b".
    if (s.find_first_of(";\"\r\n") == std::string::npos) return s;
    std::string o = "\"";
    for (char ch : s) o += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return o + "\"";
}

}  // namespace data
