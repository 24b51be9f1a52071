#pragma once
// How Qt's text types appear in a failed assertion: as readable UTF-8 between
// quotes, with line breaks, tabs and other control characters written as escapes
// so that "a\r\n" and "a\n" look different. Included into every test file by the build.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <ostream>
#include <string_view>

// UTF-8 bytes between double quotes; bytes of 0x80 and above are kept, so that
// letters of any script stay readable.
inline void PrintQuotedUtf8(std::string_view utf8, std::ostream* out) {
    *out << '"';
    for (const char c : utf8) {
        switch (c) {
        case '\r':
            *out << "\\r";
            break;
        case '\n':
            *out << "\\n";
            break;
        case '\t':
            *out << "\\t";
            break;
        case '"':
            *out << "\\\"";
            break;
        case '\\':
            *out << "\\\\";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\x%02X",
                              static_cast<unsigned>(static_cast<unsigned char>(c)));
                *out << escaped;
            } else {
                *out << c;
            }
        }
    }
    *out << '"';
}

inline void PrintTo(const QString& text, std::ostream* out) {
    const QByteArray utf8 = text.toUtf8();
    PrintQuotedUtf8({utf8.constData(), static_cast<std::size_t>(utf8.size())}, out);
}

inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '{';
    for (qsizetype index = 0; index < list.size(); ++index) {
        *out << (index == 0 ? "" : ", ");
        PrintTo(list.at(index), out);
    }
    *out << '}';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    PrintQuotedUtf8({bytes.constData(), static_cast<std::size_t>(bytes.size())}, out);
}
