#include "i18n/uLanguages.h"

#include "files/OutsideFile.h"
#include "text/Lines.h"
#include "text/Paths.h"
#include "text/Trim.h"
#include "text/UserError.h"
#include "text/Warnings.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <utility>

TLanguages Languages;

namespace {

const QString kAutomatic = QStringLiteral("AUTOMATIC");
const QString kDefault = QStringLiteral("DEFAULT");

bool SameIgnoringCase(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A header line's text between its opening quote and its last character, unescaped
// as the header reader does it: \n becomes CR LF, and an unknown escape keeps its character.
QString UnescapeHeaderLine(QStringView text) {
    QString result;
    for (qsizetype index = 0; index < text.size(); ++index) {
        QChar c = text.at(index);
        if (c == QLatin1Char('\\') && index + 1 < text.size()) {
            c = text.at(++index);
            if (c == QLatin1Char('n')) {
                result += QStringLiteral("\r\n");
                continue;
            }
            if (c == QLatin1Char('t')) {
                result += QLatin1Char('\t');
                continue;
            }
        }
        result += c;
    }
    return result;
}

bool StartsWith(QStringView line, const char* prefix) {
    return line.startsWith(QLatin1String(prefix));
}
bool StartsWith(QByteArrayView line, const char* prefix) {
    return line.startsWith(QByteArrayView(prefix));
}

// Walks the lines of a PO text through its header, the msgstr of the first
// `msgid ""` entry, handing each of its lines to take between the opening quote and
// the last character. Returns whether there was a header, and where the line that
// ended it ends. The same walk serves a file's bytes and its text.
template <typename View, typename Take>
std::pair<bool, qsizetype> WalkPoHeader(View text, const Take& take) {
    enum class Phase { BeforeHeader, BeforeText, InText } phase = Phase::BeforeHeader;
    bool found = false;
    qsizetype headerEnd = text.size();
    ForEachLine(text, [&](View line, qsizetype next) {
        if (phase == Phase::BeforeHeader) {
            if (StartsWith(line, "msgid \"\"")) {
                phase = Phase::BeforeText;
            }
        } else if (phase == Phase::BeforeText) {
            if (StartsWith(line, "msgstr \"")) {
                found = true;
                phase = Phase::InText;
                take(line.sliced(8).chopped(line.size() > 8 ? 1 : 0));
            }
        } else if (StartsWith(line, "\"")) {
            take(line.sliced(1).chopped(line.size() > 1 ? 1 : 0));
        } else {
            headerEnd = next;
            return false;
        }
        return true;
    });
    return {found, headerEnd};
}

// The first entry of the folder whose name passes the test. Names are compared by
// hand rather than through a name filter: a code is taken literally, letter case
// ignored, and no pattern is compiled on every start. Every kind of entry is seen,
// so that a chosen translation that cannot be read is reported.
bool FindEntry(const QString& folder, QString& fileName,
               const std::function<bool(const QString&)>& matches) {
    fileName.clear();
    const QDir dir(folder);
    for (const QString& entry :
         dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted)) {
        if (matches(entry)) {
            fileName = dir.absoluteFilePath(entry);
            return true;
        }
    }
    return false;
}

} // namespace

void TLanguages::Initialize(const QString& languagesFolder, const QString& languageCode,
                            const QString& biDiCode, const LanguageEnvironment& environment) {
    LanguageCode = languageCode.isEmpty() ? kAutomatic : languageCode;
    BiDiCode = biDiCode.isEmpty() ? QStringLiteral("AUTO") : biDiCode;
    bool rightToLeft = false;
    m_translationCode.clear();
    if (SameIgnoringCase(LanguageCode, kAutomatic)) {
        QString code;
        QString fallbackCode;
        if (DetectLanguage(environment, code, fallbackCode)) {
            LoadTranslation(languagesFolder, code, fallbackCode);
            rightToLeft = IsRightToLeftLanguage(code);
            m_translationCode = code.isEmpty() ? fallbackCode : code;
        }
    } else if (!SameIgnoringCase(LanguageCode, kDefault)) {
        LoadTranslation(languagesFolder, LanguageCode, LanguagePart(LanguageCode));
        rightToLeft = IsRightToLeftLanguage(LanguageCode);
        m_translationCode = LanguageCode;
    }
    if (SameIgnoringCase(BiDiCode, QStringLiteral("AUTO"))) {
        m_rightToLeft = rightToLeft;
    } else if (SameIgnoringCase(BiDiCode, QStringLiteral("LTR"))) {
        m_rightToLeft = false;
    } else if (SameIgnoringCase(BiDiCode, QStringLiteral("RTL"))) {
        m_rightToLeft = true;
    } else {
        m_rightToLeft.reset();
    }
}

bool TLanguages::DetectLanguage(const LanguageEnvironment& environment, QString& code,
                                QString& fallbackCode) const {
    const bool found = FindLanguageCodes(environment, code, fallbackCode);
    if (found && fallbackCode.isEmpty()) {
        fallbackCode = LanguagePart(code);
    }
    return found;
}

bool TLanguages::LoadTranslation(const QString& folder, const QString& code,
                                 const QString& fallbackCode) {
    QString fileName;
    // The fallback is searched even when empty: no file is named "*..po".
    const bool found = FindTranslationFile(folder, code, fileName) ||
                       FindTranslationFile(folder, fallbackCode, fileName);
    // A translation that cannot be read is skipped: the run goes on in English.
    const auto readOrWarn = [](const std::function<void()>& apply) {
        try {
            apply();
        } catch (const UserError& error) {
            Warn(error.Message() + QStringLiteral("; the interface stays in English."));
        }
    };
    if (found) {
        readOrWarn([&fileName] { ApplyTranslationFile(fileName); });
    }
    // The toolkit's own texts, found by the same rule; applied after the program's
    // file, so they win.
    const QString toolkitFolder = IncludeTrailingSeparator(folder) + QStringLiteral("LCLStrConsts");
    const auto toolkitFile = [&toolkitFolder](const QString& forCode, QString& toolkitFileName) {
        const QString name = QStringLiteral("lclstrconsts.") + forCode + QStringLiteral(".po");
        return FindEntry(toolkitFolder, toolkitFileName, [&name](const QString& entry) {
            return entry.compare(name, Qt::CaseInsensitive) == 0;
        });
    };
    QString toolkitFileName;
    if (toolkitFile(code, toolkitFileName) ||
        (!fallbackCode.isEmpty() && toolkitFile(fallbackCode, toolkitFileName))) {
        readOrWarn([&toolkitFileName] {
            TranslateUnitStrings(QStringLiteral("LCLStrConsts"), toolkitFileName);
        });
    }
    return found;
}

void TLanguages::Scan(const QString& languagesFolder, const QString& flagsFolder) {
    Items.clear();
    QStringList files;
    ListPoFiles(languagesFolder, files);
    for (const QString& file : std::as_const(files)) {
        TLanguageInfo info;
        if (!ReadLanguageInfo(file, info)) {
            continue;
        }
        if (!info.Country.isEmpty()) {
            info.FlagFileName = FlagPath(flagsFolder, info.Country);
        }
        Items.append(info);
    }
    Sort();
}

void TLanguages::ScanWhenAsked(const QString& languagesFolder, const QString& flagsFolder) {
    m_scanAsked.emplace(languagesFolder, flagsFolder);
}

void TLanguages::ScanIfAsked() {
    if (const auto folders = std::exchange(m_scanAsked, std::nullopt)) {
        Scan(folders->first, folders->second);
    }
}

void TLanguages::Sort() {
    if (Items.size() > 1) {
        std::sort(Items.begin(), Items.end(), [](const TLanguageInfo& a, const TLanguageInfo& b) {
            return CompareLanguages(a, b) < 0;
        });
    }
}

bool TLanguages::FindByCode(const QString& code, TLanguageInfo& info) const {
    if (SameIgnoringCase(code, kAutomatic) || SameIgnoringCase(code, kDefault)) {
        return false;
    }
    for (const TLanguageInfo& item : Items) {
        if (SameIgnoringCase(item.Code, code)) {
            info = item;
            return true;
        }
    }
    return false;
}

QString TLanguages::DisplayName(const TLanguageInfo& info) {
    if (info.LanguageName.isEmpty()) {
        return QLatin1Char('[') + info.Code + QLatin1Char(']');
    }
    return info.LanguageNameNative.isEmpty()
               ? info.LanguageName
               : info.LanguageName + QStringLiteral(" - ") + info.LanguageNameNative;
}

QList<LanguageMenuRow> TLanguages::MenuRows(bool withHowToTranslate) const {
    using Kind = LanguageMenuRow::Kind;
    QList<LanguageMenuRow> rows;
    const auto language = [this](const QString& caption, const QString& code, const QString& flag) {
        const bool checked = SameIgnoringCase(code, LanguageCode);
        return LanguageMenuRow{Kind::Language, caption, code, checked, checked ? QString() : flag};
    };
    // Fixed English captions: the menu must stay readable whatever language is in effect.
    rows.append(language(QStringLiteral("Original (English)"), kDefault, QString()));
    if (!Items.isEmpty()) {
        rows.append(language(QStringLiteral("Autodetect"), kAutomatic, QString()));
        rows.append({Kind::Separator, QStringLiteral("-"), {}, false, {}});
        for (const TLanguageInfo& item : Items) {
            const QString flag =
                !item.FlagFileName.isEmpty() && QFileInfo(item.FlagFileName).isFile()
                    ? item.FlagFileName
                    : QString();
            rows.append(language(DisplayName(item), item.Code, flag));
        }
    }
    if (withHowToTranslate) {
        rows.append({Kind::Separator, QStringLiteral("-"), {}, false, {}});
        rows.append({Kind::HowToTranslate, QStringLiteral("How to translate?"), {}, false, {}});
    }
    return rows;
}

bool FindTranslationFile(const QString& folder, const QString& code, QString& fileName) {
    const QString ending = QLatin1Char('.') + code + QStringLiteral(".po");
    return FindEntry(folder, fileName, [&ending](const QString& entry) {
        return entry.endsWith(ending, Qt::CaseInsensitive);
    });
}

void ListPoFiles(const QString& folder, QStringList& list) {
    if (folder.isEmpty()) {
        return;
    }
    const QDir dir(folder);
    for (const QString& file :
         dir.entryList({QStringLiteral("*.po")}, QDir::Files | QDir::Hidden, QDir::Unsorted)) {
        list.append(dir.absoluteFilePath(file));
    }
}

QString CodeFromFileName(const QString& fileName) {
    if (!fileName.endsWith(QLatin1String(".po"), Qt::CaseInsensitive)) {
        return {};
    }
    const QString stem = QFileInfo(fileName.left(fileName.size() - 3)).fileName();
    const qsizetype dot = stem.lastIndexOf(QLatin1Char('.'));
    // A name is needed before the code: "de.po" and ".de.po" give nothing.
    return dot > 0 ? stem.mid(dot + 1) : QString();
}

bool ReadPoHeader(const QString& fileName, QStringList& lines) {
    lines.clear();
    try {
        const QByteArray bytes = ReadOutsideFile(fileName, kMaximalTranslationFileSize);
        // Only the header is decoded: a scan of the folder reads every language's file
        // before the window shows, and the header is a small part of each.
        const qsizetype end = WalkPoHeader(QByteArrayView(bytes), [](QByteArrayView) {}).second;
        return ReadPoHeaderText(QString::fromUtf8(bytes.first(end)), lines);
    } catch (const FileReadError&) {
        return false; // a language that cannot be read is not offered
    }
}

bool ReadPoHeaderText(const QString& text, QStringList& lines) {
    lines.clear();
    return WalkPoHeader(QStringView(text),
                        [&lines](QStringView line) { lines.append(UnescapeHeaderLine(line)); })
        .first;
}

bool ReadLanguageInfo(const QString& fileName, TLanguageInfo& info) {
    info = TLanguageInfo{};
    info.FileName = fileName;
    info.Code = CodeFromFileName(fileName);
    QStringList header;
    if (info.Code.isEmpty() || !ReadPoHeader(fileName, header)) {
        return false;
    }
    // Each key ends in its colon, so "X-Language-Name:" never takes "X-Language-Name-Native:".
    const std::pair<const char*, QString TLanguageInfo::*> keys[] = {
        {"Language:", &TLanguageInfo::Language},
        {"X-Language-Name:", &TLanguageInfo::LanguageName},
        {"X-Language-Name-Native:", &TLanguageInfo::LanguageNameNative},
        {"X-Country:", &TLanguageInfo::Country},
        {"X-Country-Name:", &TLanguageInfo::CountryName},
        {"X-Translators:", &TLanguageInfo::Translators},
    };
    for (const QString& item : std::as_const(header)) {
        for (const auto& [key, field] : keys) {
            const QLatin1String name(key);
            if (item.startsWith(name, Qt::CaseInsensitive)) {
                info.*field = TrimControlsAndBlanks(item.mid(name.size()));
                break;
            }
        }
    }
    return true;
}

QString FlagPath(const QString& flagsFolder, const QString& country) {
    QString lower = country;
    for (QChar& c : lower) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            c = QChar(c.unicode() + ('a' - 'A'));
        }
    }
    return IncludeTrailingSeparator(flagsFolder) + lower + QStringLiteral(".png");
}

int CompareLanguages(const TLanguageInfo& a, const TLanguageInfo& b) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (const auto field :
         {&TLanguageInfo::LanguageName, &TLanguageInfo::CountryName, &TLanguageInfo::Code}) {
        if (const int order = collator.compare(a.*field, b.*field); order != 0) {
            return order;
        }
    }
    return 0;
}
