#include "storage/uSettings.h"

#include "files/OutsideFile.h"
#include "files/SafeFile.h"
#include "parameters/ParameterDeclarations.h"
#include "storage/IniDocument.h"
#include "text/CodePoints.h"
#include "text/FileNames.h"
#include "text/Warnings.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <variant>
#include <vector>

TSettings Settings;

namespace {

// Field is a pointer to member, so one table serves every TSettings object: the global one and the
// temporary ones made for profiles.
struct TextKey {
    QString TSettings::*Field;
    QString Default;
};
// Stored between double quotes, so that blanks at its ends survive.
struct QuotedTextKey {
    QString TSettings::*Field;
    QString Default;
};
struct IntegerKey {
    int TSettings::*Field;
    int Default;
};
struct BooleanKey {
    bool TSettings::*Field;
    bool Default;
};
// The placement text of the main window's tracker.
struct PlacementKey {};

// Whether a key is written into every file, or only where it differs from its default.
enum class Writing { Always, UnlessDefault };

struct SettingKey {
    const char* Key;
    const char* Section;
    std::variant<TextKey, QuotedTextKey, IntegerKey, BooleanKey, PlacementKey> Kind;
    Writing When = Writing::Always;
    bool IsParameter = false;    // a generation parameter, which a profile holds too
    bool PrintableOnly = false;  // a text whose characters end up in passwords
    qsizetype MaximalLength = 0; // texts: the longest value taken; 0: any
};

// A text read for a key that takes printable text only, or its default with a warning
// when it is longer than its key takes, is not whole Unicode or holds a control
// character; for the last two the value as it was read is kept in refused, to be
// written back while the default stands.
QString AcceptedText(const SettingKey& key, const QString& text, const QString& asRead,
                     const QString& fallback, QHash<QString, QString>& refused) {
    if (key.MaximalLength > 0 && text.size() > key.MaximalLength) {
        Warn(QStringLiteral("the setting %1 is longer than %2 characters; its default is used.")
                 .arg(QLatin1String(key.Key))
                 .arg(key.MaximalLength));
        return fallback;
    }
    if (key.PrintableOnly && (HasBrokenText(text) || HasControlCharacters(text))) {
        Warn(QStringLiteral("the setting %1 holds bytes that are not UTF-8 or a control "
                            "character; its default is used.")
                 .arg(QLatin1String(key.Key)));
        refused.insert(QLatin1String(key.Key), asRead);
        return fallback;
    }
    return text;
}

// WriteKeys compares sections by pointer, not by text, so each table entry must use these
// constants and no literal of its own.
constexpr const char* kGeneral = "General";
constexpr const char* kLocation = "Location";

SettingKey KeyOf(const ParameterDeclaration& parameter) {
    using P = PasswordParameters;
    const Writing when =
        parameter.Setting.OnlyUnlessDefault ? Writing::UnlessDefault : Writing::Always;
    if (const auto* field = std::get_if<int P::*>(&parameter.Field)) {
        return {parameter.Key, kGeneral, IntegerKey{*field, std::get<int>(parameter.Default)}, when,
                true};
    }
    if (const auto* field = std::get_if<bool P::*>(&parameter.Field)) {
        return {parameter.Key, kGeneral, BooleanKey{*field, std::get<bool>(parameter.Default)},
                when, true};
    }
    const auto field = std::get<QString P::*>(parameter.Field);
    if (parameter.Setting.Quoted) {
        return {parameter.Key,
                kGeneral,
                QuotedTextKey{field, DefaultText(parameter)},
                when,
                true,
                parameter.PrintableOnly,
                parameter.MaximalLength};
    }
    return {parameter.Key,
            kGeneral,
            TextKey{field, DefaultText(parameter)},
            when,
            true,
            parameter.PrintableOnly,
            parameter.MaximalLength};
}

// The keys in the file's order: the language first, then the generation parameters
// as declared, then the placement.
const std::vector<SettingKey>& Keys() {
    // Built once, on the first call. Keys of one section must stay adjacent, because WriteKeys
    // writes a new header whenever the section changes.
    static const std::vector<SettingKey> keys = [] {
        std::vector<SettingKey> all{
            {"LanguageCode", kGeneral, TextKey{&TSettings::LanguageCode, QString()}},
            {"BiDiCode", kGeneral, TextKey{&TSettings::BiDiCode, QString()}},
        };
        for (const ParameterDeclaration& parameter : ParameterDeclarations()) {
            all.push_back(KeyOf(parameter));
        }
        // At 0 this key is absent from the file, and reading such a file keeps the value held
        // before.
        all.push_back({"ClipboardClearSeconds", kGeneral,
                       IntegerKey{&TSettings::ClipboardClearSeconds, 0}, Writing::UnlessDefault});
        all.push_back({"PasswordListZoom", kGeneral, IntegerKey{&TSettings::PasswordListZoom, 0},
                       Writing::UnlessDefault});
        all.push_back({"Main", kLocation, PlacementKey{}});
        return all;
    }();
    return keys;
}

// Merges several lambdas into one callable, so that std::visit picks the handler by the kind of
// key; a kind without a handler does not compile.
template <typename... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
// Spelled out for clang 14, which does not deduce an aggregate's arguments.
template <typename... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

// Decides whether an UnlessDefault key is left out. A placement has no default to compare with, so
// it never counts as one.
bool HoldsDefault(const TSettings& settings, const SettingKey& key) {
    return std::visit(Overloaded{
                          [&](const TextKey& k) { return settings.*k.Field == k.Default; },
                          [&](const QuotedTextKey& k) { return settings.*k.Field == k.Default; },
                          [&](const IntegerKey& k) { return settings.*k.Field == k.Default; },
                          [&](const BooleanKey& k) { return settings.*k.Field == k.Default; },
                          [](const PlacementKey&) { return false; },
                      },
                      key.Kind);
}

} // namespace

void TSettings::ResetDefaults() {
    m_refusedValues.clear();
    for (const SettingKey& key : Keys()) {
        std::visit(Overloaded{
                       [this](const TextKey& k) { this->*k.Field = k.Default; },
                       [this](const QuotedTextKey& k) { this->*k.Field = k.Default; },
                       [this](const IntegerKey& k) { this->*k.Field = k.Default; },
                       [this](const BooleanKey& k) { this->*k.Field = k.Default; },
                       [this](const PlacementKey&) { LocationTracker->Reset(); },
                   },
                   key.Kind);
    }
}

void TSettings::ReadValues(const QByteArray& fileText) {
    m_refusedValues.clear();
    const IniDocument document = IniDocument::Parse(fileText);
    for (const SettingKey& key : Keys()) {
        const std::optional<QString> value =
            document.Value(QLatin1String(key.Section), QLatin1String(key.Key));
        // A missing key keeps the current value; so does an empty or unreadable number or flag.
        std::visit(Overloaded{
                       [&](const TextKey& k) {
                           if (value) {
                               this->*k.Field =
                                   AcceptedText(key, *value, *value, k.Default, m_refusedValues);
                           }
                       },
                       [&](const QuotedTextKey& k) {
                           if (value) {
                               this->*k.Field = AcceptedText(key, UnquoteValue(*value), *value,
                                                             k.Default, m_refusedValues);
                           }
                       },
                       [&](const IntegerKey& k) {
                           bool ok = false;
                           const int number = value ? value->toInt(&ok) : 0;
                           if (ok) {
                               this->*k.Field = number;
                           }
                       },
                       [&](const BooleanKey& k) {
                           if (value && !value->isEmpty()) {
                               this->*k.Field = value->startsWith(QLatin1Char('1'));
                           }
                       },
                       [&](const PlacementKey&) {
                           LocationTracker->LoadFromString(value.value_or(QString()));
                       },
                   },
                   key.Kind);
    }
}

QString TSettings::RefusedValueOr(const char* key, bool holdsDefault, const QString& value) const {
    const auto refused = m_refusedValues.constFind(QLatin1String(key));
    return holdsDefault && refused != m_refusedValues.cend() ? *refused : value;
}

QByteArray TSettings::WriteValues() {
    return WriteKeys(false);
}

QByteArray TSettings::WriteKeys(bool parametersOnly) {
    static const QString kLineEnd = QStringLiteral("\r\n");
    QString text;
    const char* section = nullptr;
    for (const SettingKey& key : Keys()) {
        if ((parametersOnly && !key.IsParameter) ||
            (key.When == Writing::UnlessDefault && HoldsDefault(*this, key))) {
            continue;
        }
        if (section != key.Section) {
            if (section != nullptr) {
                text += kLineEnd;
            }
            section = key.Section;
            text += QLatin1Char('[') + QLatin1String(section) + QLatin1Char(']') + kLineEnd;
        }
        const QString value = std::visit(
            Overloaded{
                [&](const TextKey& k) {
                    return RefusedValueOr(key.Key, this->*k.Field == k.Default, this->*k.Field);
                },
                [&](const QuotedTextKey& k) {
                    return RefusedValueOr(key.Key, this->*k.Field == k.Default,
                                          QuoteValue(this->*k.Field));
                },
                [this](const IntegerKey& k) { return QString::number(this->*k.Field); },
                [this](const BooleanKey& k) {
                    return this->*k.Field ? QStringLiteral("1") : QStringLiteral("0");
                },
                [this](const PlacementKey&) { return LocationTracker->SaveToString(); },
            },
            key.Kind);
        text += QLatin1String(key.Key) + QLatin1Char('=') + value + kLineEnd;
    }
    return FileNameToBytes(text);
}

bool TSettings::LoadFromFile(const QString& fileName) {
    m_unreadableFile.clear();
    m_loadedFile = fileName;
    m_loadedStatus = {};
    m_loadedBytes.clear();
    const QFileInfo info(fileName);
    if (!info.exists() && !info.isSymLink()) {
        return false;
    }
    ReadFromFile(fileName);
    return true;
}

void TSettings::ReadFromFile(const QString& fileName) {
    try {
        OutsideFileContent content =
            ReadOutsideFileWithStatus(fileName, kMaximalSettingsFileSize, Writers::CallerOrRoot);
        ReadValues(content.Bytes);
        m_loadedStatus = content.Status;
        m_loadedBytes = std::move(content.Bytes);
    } catch (const FileReadError& error) {
        // The values stay as they are, and the file is never replaced by them.
        m_unreadableFile = fileName;
        Warn(error.Message() + QStringLiteral("; the defaults are used and the file is left "
                                              "as it is."));
    }
}

void TSettings::LoadFromStream(QIODevice& stream) {
    ReadValues(stream.readAll());
}

bool TSettings::SaveToStream(QIODevice& stream) {
    const QByteArray bytes = WriteValues();
    // A failed write returns -1, which differs from the size as a short count does.
    return stream.write(bytes) == bytes.size();
}

void TSettings::WriteToFile(const QString& fileName) {
    // A new file and its new folders are the user's alone, so that nobody else can
    // weaken future passwords by editing them; a replaced file keeps its mode.
    WriteFileSafely(fileName, WriteValues(), {.CreateFolder = true, .OwnerOnly = false});
}

bool TSettings::SaveToFile(const QString& fileName) {
    // QFileInfo compares the location of the files, so another spelling of the same path, such as
    // a relative one, is refused too.
    if (!m_unreadableFile.isEmpty() && QFileInfo(fileName) == QFileInfo(m_unreadableFile)) {
        return false;
    }
    try {
        // A file that already holds exactly these bytes is left alone: a command run
        // changes nothing, and a replace costs a flush to the disk.
        QFile current(fileName);
        // The size test comes before readAll, so that a huge file is not loaded just to be
        // compared; it goes straight to the write.
        if (QFileInfo(fileName).isFile() && current.size() < kMaximalSettingsFileSize &&
            current.open(QIODevice::ReadOnly) && current.readAll() == WriteValues()) {
            return true;
        }
        WriteToFile(fileName);
        return true;
    } catch (const std::exception&) {
        // The reason is lost here; a caller that has to show it uses WriteToFile, which throws.
        return false;
    }
}

bool TSettings::IsAsLoaded(const QString& fileName) const {
    const OutsideFileStatus now = StatusOfOutsideFile(fileName);
    if (!m_loadedStatus.Exists || !now.Exists) {
        return m_loadedStatus.Exists == now.Exists;
    }
    if (IsSameVersion(now, m_loadedStatus)) {
        return true;
    }
    try {
        return ReadOutsideFile(fileName, kMaximalSettingsFileSize) == m_loadedBytes;
    } catch (const FileReadError&) {
        return false;
    }
}

bool TSettings::SaveToFileUnlessChanged(const QString& fileName) {
    // A file refused at the start is kept by SaveToFile itself, without a word.
    if (fileName == m_loadedFile && m_unreadableFile.isEmpty() && !IsAsLoaded(fileName)) {
        Warn(QStringLiteral("\"%1\" changed during this run; the newer file is left as it is.")
                 .arg(PrintableFileName(fileName)));
        return false;
    }
    return SaveToFile(fileName);
}

// For example, a"b becomes "a""b". An empty text gets no quotes, because UnquoteValue would hand
// back a bare "" as two quote characters.
QString QuoteValue(const QString& text) {
    if (text.isEmpty()) {
        return text;
    }
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString UnquoteValue(const QString& text) {
    if (!text.startsWith(QLatin1Char('"'))) {
        return text;
    }
    QString value;
    // Traced for "a""b": a is copied, the doubled quote adds one quote and skips its partner, b is
    // copied, and the last quote ends the loop.
    for (qsizetype index = 1; index < text.size(); ++index) {
        if (text.at(index) == QLatin1Char('"')) {
            if (index + 1 < text.size() && text.at(index + 1) == QLatin1Char('"')) {
                value += QLatin1Char('"');
                ++index;
                continue;
            }
            break; // the closing quote; anything after it is dropped
        }
        value += text.at(index);
    }
    return value.isEmpty() ? text : value;
}

QByteArray WriteParameterValues(const PasswordParameters& parameters) {
    TSettings settings;
    settings.ResetDefaults();
    // Assigns the inherited part alone; the other fields are not parameters, and WriteKeys(true)
    // skips them.
    static_cast<PasswordParameters&>(settings) = parameters;
    return settings.WriteKeys(true);
}

PasswordParameters ReadParameterValues(const QByteArray& fileText) {
    // This object's tracker has no window, so a placement found in the text moves nothing on the
    // screen.
    TSettings settings;
    settings.ResetDefaults();
    settings.ReadValues(fileText);
    // Returning the base type copies the inherited part alone; a language or zoom read on the way
    // is dropped.
    return settings;
}
