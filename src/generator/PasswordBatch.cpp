#include "generator/PasswordBatch.h"

#include "files/OutsideFile.h"
#include "generator/EveryClass.h"
#include "generator/SiteRulesSetup.h"
#include "generator/TPwdGenRules.h"
#include "generator/TPwdGenWords.h"
#include "i18n/ResourceStrings.h"
#include "text/FileNames.h"
#include "text/Trim.h"
#include "wordlists/WordLists.h"

#include <QFileInfo>

namespace {

// Every class of the set can be met in passwords of this length, and without more
// redraws than the worst batch allows; otherwise the request is refused.
void CheckEveryClassCanBeServed(const PasswordParameters& parameters, const QString& set) {
    const QList<std::u32string> classes = CharacterClassesOf(CharacterSetOptionsOf(parameters));
    const std::int32_t kept = KeptCharacterCount(
        parameters.UseCustomFormat, parameters.CustomFormat, parameters.PasswordLength);
    const EveryClassOdds odds = EveryClassOddsOf(set, classes, kept);
    switch (EveryClassServiceOf(odds, kept, parameters.PasswordLength)) {
    case EveryClassService::Served:
        return;
    case EveryClassService::TooShort:
        throw GenerationError(
            FormatResourceText(rsTooShortForEveryClass,
                               {QString::number(odds.FewestCharacters), QString::number(kept)}));
    case EveryClassService::TooUnlikely:
        throw GenerationError(ResourceText(rsEveryClassTooUnlikely));
    }
}

std::unique_ptr<TPwdGen> BuildCharacterGenerator(const PasswordParameters& parameters,
                                                 RandomSource& source) {
    if (UsesSiteRules(parameters)) {
        // The rules stand in for the kinds of characters and the custom format.
        const SiteRulesSetup setup = SiteRulesSetupOf(parameters);
        return std::make_unique<TPwdGenRules>(source, SiteRulesCounterOf(setup, setup.Length));
    }
    auto generator = std::make_unique<TPwdGenCharacters>(source);
    generator->SetPasswordLength(parameters.PasswordLength);
    generator->SetCharacterSetOptions(CharacterSetOptionsOf(parameters));
    generator->SetUsePasswordFormat(parameters.UseCustomFormat);
    generator->SetPasswordFormat(parameters.CustomFormat);
    generator->SetUseEveryClass(parameters.UseEveryClass);
    // Checked whether or not the format is used: an empty set is never a request to honour.
    if (generator->GetCharacters().isEmpty()) {
        throw GenerationError(ResourceText(rsNoPasswordCharacters));
    }
    if (parameters.UseEveryClass) {
        CheckEveryClassCanBeServed(parameters, generator->GetCharacters());
    }
    return generator;
}

std::unique_ptr<TPwdGen> BuildWordGenerator(const PasswordParameters& parameters,
                                            RandomSource& source) {
    // The custom format never applies to pass phrases.
    auto generator = std::make_unique<TPwdGenWords>(source);
    generator->SetNumWords(parameters.NumberOfWords);
    generator->SetDelimiter(parameters.WordDelimiter);
    generator->SetWordCase(parameters.WordCase);
    generator->SetAddRandomDigitAndSymbol(parameters.AddRandomDigitAndSymbol);
    generator->Words() = WordListOf(parameters);
    return generator;
}

// The last list read, kept while its file stays the same: the strength label asks
// for it on every keystroke.
struct CachedWordList {
    QString FilePath;
    OutsideFileStatus Status;
    QStringList Words;
};

const QStringList& ReadThroughCache(const QString& fileName, const OutsideFileStatus& status) {
    static CachedWordList cache;
    const QString path = QFileInfo(fileName).absoluteFilePath(); // worked out, not looked up
    if (cache.FilePath != path || cache.Status != status) {
        QStringList words;
        LoadWordList(fileName, words);
        cache = {path, status, std::move(words)};
    }
    return cache.Words;
}

} // namespace

QString CharacterSetOf(const PasswordParameters& parameters) {
    return AssembleCharacterSet(CharacterSetOptionsOf(parameters));
}

QStringList WordListOf(const PasswordParameters& parameters) {
    const QString name = TrimControlsAndBlanks(parameters.WordListName);
    if (name.isEmpty()) {
        throw GenerationError(ResourceText(rsNoWordListSelected));
    }
    const QString fileName = ResolveWordListFileName(name);
    const OutsideFileStatus file = StatusOfOutsideFile(fileName);
    if (!file.Exists || file.IsFolder) { // a folder is no list
        throw GenerationError(
            FormatResourceText(rsWordListFileNotFound, {PrintableFileName(fileName)}));
    }
    // A pipe, a device or an unreadable file throws WordListError naming it.
    QStringList words = ReadThroughCache(fileName, file);
    if (words.isEmpty()) {
        throw GenerationError(ResourceText(rsWordListIsEmpty));
    }
    return words;
}

std::unique_ptr<TPwdGen> BuildPasswordGenerator(const PasswordParameters& parameters,
                                                RandomSource& source) {
    if (parameters.GeneratorType == gtWords) {
        return BuildWordGenerator(parameters, source);
    }
    return BuildCharacterGenerator(parameters, source);
}

QByteArray GeneratePasswordListUtf8(TPwdGen& generator, int count) {
    constexpr char kLineBreak[] = "\r\n";
    generator.Prepare();
    QByteArray batch;
    for (int index = 0; index < count; ++index) {
        generator.AppendGenerated(batch);
        if (index == 0) {
            // Passwords of a batch are about as long as each other: one allocation
            // instead of a series of growing copies.
            batch.reserve(static_cast<qsizetype>(count) * (batch.size() + 2));
        }
        batch += kLineBreak;
    }
    // Bytes below 33 are ASCII and never part of a longer UTF-8 sequence.
    qsizetype end = batch.size();
    while (end > 0 && static_cast<unsigned char>(batch.at(end - 1)) < 33) {
        --end;
    }
    batch.truncate(end);
    return batch;
}

QString GeneratePasswordList(TPwdGen& generator, int count) {
    return QString::fromUtf8(GeneratePasswordListUtf8(generator, count));
}

QByteArray GeneratePasswordBatch(const PasswordParameters& parameters, RandomSource& source) {
    const PasswordParameters bounded = WithinWindowLimits(parameters);
    const std::unique_ptr<TPwdGen> generator = BuildPasswordGenerator(bounded, source);
    return GeneratePasswordListUtf8(*generator, bounded.NumberOfPasswords);
}
