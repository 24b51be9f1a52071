#pragma once
// The language manager: the start-up choice of the interface language and reading
// direction, the catalogue of the translations in the Languages folder (read from
// their PO headers), and the rows of the Language menu.

#include "i18n/uTranslationKit.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

struct TLanguageInfo {
    QString FileName;
    QString Code;
    QString FlagFileName;
    QString Country;
    QString CountryName;
    QString Language;
    QString LanguageName;
    QString LanguageNameNative;
    QString Translators;

    friend bool operator==(const TLanguageInfo&, const TLanguageInfo&) = default;
};

// One row of the Language menu.
struct LanguageMenuRow {
    enum class Kind { Language, Separator, HowToTranslate };
    Kind RowKind = Kind::Language;
    QString Caption;
    QString Code; // for language rows
    bool Checked = false;
    QString FlagFile; // a picture to show, when the row is not checked and the file exists
};

class TLanguages final {
public:
    QString LanguageCode; // the setting in effect after defaulting
    QString BiDiCode;
    QList<TLanguageInfo> Items;

    // Chooses the language and the reading direction once, before any window exists,
    // and applies the translation found in the folder.
    void Initialize(const QString& languagesFolder, const QString& languageCode,
                    const QString& biDiCode,
                    const LanguageEnvironment& environment = SystemLanguageEnvironment());
    bool DetectLanguage(const LanguageEnvironment& environment, QString& code,
                        QString& fallbackCode) const;
    // True when a program translation file was found and applied.
    bool LoadTranslation(const QString& folder, const QString& code, const QString& fallbackCode);
    // The direction Initialize chose: right to left, left to right, or nothing to set.
    std::optional<bool> RightToLeft() const { return m_rightToLeft; }
    // The code whose translation was looked for, or empty for the English interface.
    const QString& TranslationCode() const { return m_translationCode; }

    void Scan(const QString& languagesFolder, const QString& flagsFolder);
    // The same scan, made on the first ScanIfAsked: reading every translation's
    // header is no part of the window's first paint, only of its Language menu.
    void ScanWhenAsked(const QString& languagesFolder, const QString& flagsFolder);
    void ScanIfAsked();
    void Sort();
    bool FindByCode(const QString& code, TLanguageInfo& info) const;
    static QString DisplayName(const TLanguageInfo& info);
    // The menu: "Original (English)", then, with a catalogue, "Autodetect", a
    // separator and one row per language; then, when asked, "How to translate?".
    QList<LanguageMenuRow> MenuRows(bool withHowToTranslate) const;

private:
    std::optional<bool> m_rightToLeft;
    std::optional<std::pair<QString, QString>> m_scanAsked; // the two folders
    QString m_translationCode;
};

// The program's one language manager.
extern TLanguages Languages;

// The first file in the folder (not its subfolders) whose name matches "*.<code>.po",
// letter case ignored, in the order the folder lists them.
bool FindTranslationFile(const QString& folder, const QString& code, QString& fileName);
void ListPoFiles(const QString& folder, QStringList& list);
// The code of a translation file name: "Brindle.pt_BR.po" gives pt_BR; "de.po" gives nothing.
QString CodeFromFileName(const QString& fileName);
// The unescaped lines of the file's header (the msgstr of the entry whose msgid is empty).
bool ReadPoHeader(const QString& fileName, QStringList& lines);
// The same over a file's text.
bool ReadPoHeaderText(const QString& text, QStringList& lines);
bool ReadLanguageInfo(const QString& fileName, TLanguageInfo& info);
QString FlagPath(const QString& flagsFolder, const QString& country);
int CompareLanguages(const TLanguageInfo& a, const TLanguageInfo& b);
