#pragma once
// Text functions of the password list commands: case conversion of a text and of
// every line of a list (Unicode, independent of the user's language), the search
// for a duplicated line.

#include <QString>
#include <QStringList>

class RandomSource;

QString StrToUpperCase(const QString& text);
QString StrToLowerCase(const QString& text);
// One RandomBoolean per code point, letter or not: true gives upper case.
QString StrToRandomCase(const QString& text, RandomSource& source);

void LinesToUpperCase(QStringList& lines);
void LinesToLowerCase(QStringList& lines);
void LinesToRandomCase(QStringList& lines, RandomSource& source);

// True when no two lines are equal (exactly, as stored); otherwise false, with
// duplicate set to the line of greatest index that has an equal line elsewhere.
// With skipEmpty, empty lines are never duplicates. Linear in the list's size.
bool CheckUniqueLines(const QStringList& lines, bool skipEmpty, QString& duplicate);
