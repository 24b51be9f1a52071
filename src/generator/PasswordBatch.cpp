#include "generator/PasswordBatch.h"

#include "files/OutsideFile.h"
#include "generator/EveryClass.h"
#include "generator/ParameterHints.h"
#include "generator/TPwdGenCase.h"
#include "generator/TPwdGenRules.h"
#include "generator/TPwdGenWords.h"
#include "generator/uPasswordFormat.h"
#include "i18n/ResourceStrings.h"
#include "parameters/WindowLimits.h"
#include "random/Mt19937.h"
#include "siterules/SiteRulesSetup.h"
#include "text/FileNames.h"
#include "text/Trim.h"
#include "wordlists/WordLists.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// Every class of the set can be met in passwords of this length, and without more
// redraws than the worst batch allows; otherwise the request is refused.
void CheckEveryClassCanBeServed(const PasswordParameters& parameters, const QString& set) {
    // A kind the exclusions emptied has no class left to serve, so it would go missing
    // from every password without a word.
    if (const QStringList emptied = EmptiedKinds(parameters); !emptied.isEmpty()) {
        throw GenerationError(FormatResourceText(rsEveryClassKindEmptied, {emptied.first()}));
    }
    const QList<std::u32string> classes = CharacterClassesOf(CharacterSetOptionsOf(parameters));
    const std::int32_t kept = KeptCharacterCount(
        parameters.UseCustomFormat, parameters.CustomFormat, parameters.PasswordLength);
    const int atLeast = std::max(parameters.EveryClassCount, 1);
    const EveryClassOdds odds = EveryClassOddsOf(set, classes, kept, atLeast);
    switch (EveryClassServiceOf(odds, kept, parameters.PasswordLength)) {
    case EveryClassService::Served:
        return;
    case EveryClassService::TooShort:
        if (atLeast > 1) {
            throw GenerationError(FormatResourceText(
                rsTooShortForEachClassCount, {QString::number(odds.FewestCharacters),
                                              QString::number(atLeast), QString::number(kept)}));
        }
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
    generator->SetEveryClassCount(parameters.EveryClassCount);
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
        // A list that changed while it was read is not kept under either status:
        // the next call reads it again.
        const bool unchanged = StatusOfOutsideFile(fileName) == status;
        cache = {path, unchanged ? status : OutsideFileStatus{}, std::move(words)};
    }
    return cache.Words;
}

// The UTF-8 size of each code point of a text, as QString::toUtf8 writes it (an
// unpaired surrogate becomes a three-byte replacement character), by visitor.
template <typename Visit> void VisitUtf8Sizes(QStringView text, const Visit& visit) {
    for (qsizetype index = 0; index < text.size(); ++index) {
        const char16_t unit = text[index].unicode();
        if (QChar::isHighSurrogate(unit) && index + 1 < text.size() &&
            QChar::isLowSurrogate(text[index + 1].unicode())) {
            visit(4);
            ++index;
        } else {
            visit(unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3);
        }
    }
}

qint64 Utf8Size(QStringView text) {
    qint64 size = 0;
    VisitUtf8Sizes(text, [&size](int bytes) { size += bytes; });
    return size;
}

qint64 LargestCharacterBytes(QStringView set) {
    int largest = 0;
    VisitUtf8Sizes(set, [&largest](int bytes) { largest = std::max(largest, bytes); });
    return largest;
}

// The longest phrase: its longest word in every place. A case maps a word to at most
// three times its size (U+0390 becomes three characters), so only a word that could
// then be the longest is put into its case to be measured.
qint64 LargestPhraseBytes(const TPwdGenWords& generator) {
    const int wordCase = generator.WordCase();
    Mt19937 unused;
    qint64 longest = 0;
    for (const QString& word : generator.Words()) {
        qint64 size = Utf8Size(word);
        if (wordCase != pgcNone && 3 * size > longest) {
            if (wordCase == pgcRandom) {
                size = std::max(Utf8Size(word.toLower()), Utf8Size(word.toUpper()));
            } else {
                size = Utf8Size(ApplyWordCase(word, wordCase, unused));
            }
        }
        longest = std::max(longest, size);
    }
    const qint64 words = std::max(generator.NumWords(), 0);
    const qint64 digitAndSymbol =
        generator.AddRandomDigitAndSymbol()
            ? LargestCharacterBytes(kWordDigits) + LargestCharacterBytes(kWordSymbols)
            : 0;
    return words * longest + std::max<qint64>(words - 1, 0) * Utf8Size(generator.Delimiter()) +
           digitAndSymbol;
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

qint64 LargestPasswordBytes(const PasswordParameters& parameters, TPwdGen& generator) {
    if (auto* words = dynamic_cast<TPwdGenWords*>(&generator)) {
        return LargestPhraseBytes(*words);
    }
    if (dynamic_cast<TPwdGenRules*>(&generator) != nullptr) {
        constexpr qint64 kLargestUtf8Character = 4;
        return kLargestUtf8Character * EffectivePasswordLength(parameters);
    }
    auto& characters = dynamic_cast<TPwdGenCharacters&>(generator);
    const qint64 kept = KeptCharacterCount(parameters.UseCustomFormat, parameters.CustomFormat,
                                           parameters.PasswordLength);
    const qint64 literals =
        parameters.UseCustomFormat
            ? Utf8Size(
                  ParsePasswordFormat(parameters.CustomFormat, parameters.PasswordLength).Template)
            : 0;
    return literals + kept * LargestCharacterBytes(characters.GetCharacters());
}

QByteArray GeneratePasswordBatch(const PasswordParameters& parameters, RandomSource& source) {
    const PasswordParameters bounded = WithinWindowLimits(parameters);
    const std::unique_ptr<TPwdGen> generator = BuildPasswordGenerator(bounded, source);
    const qint64 count = std::max(bounded.NumberOfPasswords, 1);
    const qint64 largest = count * (LargestPasswordBytes(bounded, *generator) + 2) - 2;
    if (largest > kMaximalBatchBytes) {
        throw GenerationError(FormatResourceText(
            rsBatchTooLarge, {QString::number((largest + kMebibyte - 1) / kMebibyte),
                              QString::number(kMaximalBatchBytes / kMebibyte)}));
    }
    return GeneratePasswordListUtf8(*generator, bounded.NumberOfPasswords);
}
