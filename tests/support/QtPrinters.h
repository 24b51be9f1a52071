#pragma once
// How Qt's text types appear in a failed assertion: as readable UTF-8, not bytes.
// Included into every test file by the build.

#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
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
    *out << '"' << bytes.toStdString() << '"';
}
