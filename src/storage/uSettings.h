#pragma once
// The user's choices, kept between runs in Settings.ini: one public field per key,
// named as its key. One table of keys (in the file's order, with section, type
// and default) drives the defaults, the reading and the writing alike.

#include "files/OutsideFile.h"
#include "parameters/PasswordParameters.h"
#include "storage/TFormLocationTracker.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>

class QIODevice;

// The generation parameters are the settings' own fields, inherited from the one
// record that the window and the command line hand to the generator.
class TSettings final : public PasswordParameters {
public:
    QString LanguageCode;
    QString BiDiCode;
    // How long a batch put on the clipboard stays there (0: until replaced); the
    // Settings dialog's, no generation parameter.
    int ClipboardClearSeconds = 0;
    // Points added to the password list's font by zooming (0: the normal text size).
    int PasswordListZoom = 0;
    // The main window's placement, stored under [Location] Main=.
    std::unique_ptr<TFormLocationTracker> LocationTracker =
        std::make_unique<TFormLocationTracker>();

    // Every key to its default, and the placement cleared.
    void ResetDefaults();

    // False, changing nothing, when no such file exists; otherwise reads it. A file
    // that exists but cannot be read (no regular file, larger than 1 MiB, no
    // permission) leaves the values as they are, is reported as a warning, and is
    // then never written over by SaveToFile.
    bool LoadFromFile(const QString& fileName);
    // Replaces the file atomically: on any failure the previous file stays as it was.
    // False when nothing was written because the file could not be read at the start.
    bool SaveToFile(const QString& fileName);
    // As SaveToFile, but a file that is no longer the one LoadFromFile found (another
    // file, or other bytes, or one where there was none) is newer than these values:
    // it is left as it is, with a warning, and false is returned.
    bool SaveToFileUnlessChanged(const QString& fileName);

    void ReadFromFile(const QString& fileName);
    // Throws FileWriteError naming the file and the reason when the file cannot be written.
    void WriteToFile(const QString& fileName);
    void LoadFromStream(QIODevice& stream);
    // Writes the whole file text in one piece; false on a short or failed write.
    bool SaveToStream(QIODevice& stream);

    void ReadValues(const QByteArray& fileText);
    QByteArray WriteValues();
    // Every key, or the generation parameters' alone.
    QByteArray WriteKeys(bool parametersOnly);

private:
    bool IsAsLoaded(const QString& fileName) const;
    // What a key refused when read is written back as read while its default stands.
    QString RefusedValueOr(const char* key, bool holdsDefault, const QString& value) const;

    QHash<QString, QString> m_refusedValues; // by key, as the file held them

    QString m_unreadableFile; // read at the start and refused: kept as it is
    // What LoadFromFile found, for telling whether the file changed since.
    QString m_loadedFile;
    OutsideFileStatus m_loadedStatus;
    QByteArray m_loadedBytes;
};

// The settings of the run, filled at start-up and written at its end.
extern TSettings Settings;

// The generation parameters alone, in the format of the settings file, as a profile
// keeps them; reading starts from the defaults and ignores every other key.
QByteArray WriteParameterValues(const PasswordParameters& parameters);
PasswordParameters ReadParameterValues(const QByteArray& fileText);

// Encloses a non-empty text in double quotes, doubling the quotes inside, so that
// leading and trailing blanks survive the reader's trimming.
QString QuoteValue(const QString& text);
// Reverses QuoteValue; a text not starting with a quote, or the value "" alone, is kept as it is.
QString UnquoteValue(const QString& text);
