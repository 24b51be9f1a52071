#pragma once
// The word lists: "*.wordlist" files in the Words folder beside the executable,
// known by their names (the file name without folder and ".wordlist"), and read
// into lists of entries. Nothing is kept in memory: every call lists or reads afresh.

#include "text/UserError.h"

#include <QString>
#include <QStringList>

// A word list file that cannot be read; the message names the file.
class WordListError : public UserError {
public:
    using UserError::UserError;
};

// The folder with a separator added unless it ends in one; the empty text stays empty.
void SetWordListsFolder(const QString& folder);
QString GetWordListsFolder();

// The names of the word lists in the Words folder, sorted without regard to case.
void ListWordLists(QStringList& target);
// The names of the regular files (or links to them) directly in folder whose names
// end in ".wordlist", letter case ignored (hidden files included); pipes, devices and
// broken links are left out, and a folder that cannot be read gives none.
void ListWordListsInFolder(const QString& folder, QStringList& target, bool sorted);

// The file name without its folder and ".wordlist" when the extension is exactly
// that; otherwise the file name unchanged.
QString WordListNameFromFileName(const QString& fileName);
QString WordListFileNameFromName(const QString& name);
// A text with "/" or "\" anywhere is a file name; anything else is a list name.
QString ResolveWordListFileName(const QString& nameOrFileName);

// Replaces words by the entries of the file. Throws WordListError, leaving words
// empty, when the file is no regular file, larger than 8 MiB or cannot be read
// ("Unable to open file" with the name and the reason), is not UTF-8 text, or has an
// entry holding a control character or a line separator; the message names the file
// (and the first such line).
void LoadWordList(const QString& fileName, QStringList& words);
// The number of the first line (from 1) that is not valid UTF-8, or 0 when all are.
qsizetype FirstLineNotUtf8(const QByteArray& bytes);
// The number of the first line (from 1, lines ended as the list's are) whose entry,
// once trimmed, still holds a control character other than a tab (C0, DEL, C1) or
// U+2028 or U+2029; 0 when none does. The header's lines are not entries.
qsizetype FirstLineWithControlCharacters(QStringView text);
// The entries of a word list file's bytes, as LoadWordList reads them.
QStringList WordListFromBytes(const QByteArray& bytes);
// The same from the decoded text: the header's "###" lines at the top left out, each
// line trimmed as CleanWordList trims it, the lines left empty dropped.
QStringList WordListFromText(const QString& text);
// Removes the "###" lines at the very top.
void RemoveWordListHeader(QStringList& words);
// Trims codes 0 to 32 from both ends of every line and drops the lines left empty.
void CleanWordList(QStringList& words);
