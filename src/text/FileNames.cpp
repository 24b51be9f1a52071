#include "text/FileNames.h"

namespace {

// A byte b that is not UTF-8 travels as U+DC00 + b, from U+DC80 to U+DCFF.
constexpr char16_t kEscapeBase = 0xDC00;
constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the sequence a lead byte starts, 0 for a byte that starts none.
// C0, C1 and F5..FF never start one: they could only start overlong or too large
// sequences.
int SequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

// The code point of the well-formed sequence at index, or 0 when there is none:
// overlong forms, surrogates and values above U+10FFFF do not count, so that
// their bytes are escaped one by one and come back unchanged.
char32_t DecodeSequence(const QByteArray& bytes, qsizetype index, int length) {
    if (length == 0 || index + length > bytes.size()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(bytes[index]);
    char32_t code = lead & (0x7F >> length);
    for (int offset = 1; offset < length; ++offset) {
        const auto byte = static_cast<unsigned char>(bytes[index + offset]);
        if (!IsContinuation(byte)) {
            return 0;
        }
        code = (code << 6) | (byte & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < kSmallest[length] || surrogate || code > 0x10FFFF) {
        return 0;
    }
    return code;
}

void AppendUtf8(QByteArray& bytes, char32_t code) {
    if (code < 0x80) {
        bytes += static_cast<char>(code);
    } else if (code < 0x800) {
        bytes += static_cast<char>(0xC0 | (code >> 6));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        bytes += static_cast<char>(0xE0 | (code >> 12));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (code >> 18));
        bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool IsEscapedByte(char16_t unit) {
    return unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF;
}

// Whether the unit at index starts a surrogate pair, which is a code point of its
// own and no escaped byte.
bool StartsPair(const QString& name, qsizetype index) {
    return name.at(index).isHighSurrogate() && index + 1 < name.size() &&
           name.at(index + 1).isLowSurrogate();
}

} // namespace

QString FileNameFromBytes(const QByteArray& bytes) {
    QString name;
    name.reserve(bytes.size());
    qsizetype index = 0;
    while (index < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[index]);
        if (lead < 0x80) {
            name += QChar(static_cast<char16_t>(lead));
            ++index;
            continue;
        }
        const int length = SequenceLength(lead);
        const char32_t code = DecodeSequence(bytes, index, length);
        if (code == 0) {
            name += QChar(static_cast<char16_t>(kEscapeBase + lead));
            ++index;
            continue;
        }
        // Appended by hand: QString::fromUcs4 would drop a U+FEFF as a byte-order mark.
        if (QChar::requiresSurrogates(code)) {
            name += QChar(QChar::highSurrogate(code));
            name += QChar(QChar::lowSurrogate(code));
        } else {
            name += QChar(static_cast<char16_t>(code));
        }
        index += length;
    }
    return name;
}

QByteArray FileNameToBytes(const QString& name) {
    QByteArray bytes;
    bytes.reserve(name.size());
    for (qsizetype index = 0; index < name.size(); ++index) {
        const char16_t unit = name.at(index).unicode();
        if (StartsPair(name, index)) {
            AppendUtf8(bytes, QChar::surrogateToUcs4(unit, name.at(index + 1).unicode()));
            ++index;
        } else if (IsEscapedByte(unit)) {
            bytes += static_cast<char>(unit - kEscapeBase);
        } else if (QChar::isSurrogate(unit)) {
            AppendUtf8(bytes, kReplacement);
        } else {
            AppendUtf8(bytes, unit);
        }
    }
    return bytes;
}

QString PrintableFileName(const QString& name) {
    QString printable;
    printable.reserve(name.size());
    for (qsizetype index = 0; index < name.size(); ++index) {
        const char16_t unit = name.at(index).unicode();
        if (StartsPair(name, index)) {
            printable += name.mid(index, 2);
            ++index;
        } else if (IsEscapedByte(unit)) {
            printable += QStringLiteral("\\x") +
                         QString::number(unit - kEscapeBase, 16).toUpper().rightJustified(2, u'0');
        } else {
            printable += name.at(index);
        }
    }
    return printable;
}
