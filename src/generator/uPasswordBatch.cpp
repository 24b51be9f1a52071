/*
 * Turns a parameter record into a configured generator and a generator into one block of text.
 * Building comes first and rejects requests that cannot give passwords, so the list loop has no
 * such checks of its own. The generator keeps the random source it is given, and the caller owns
 * the generator.
 */
#include "uPasswordBatch.h"

#include "TPwdGenCharacters.h"
#include "TPwdGenWords.h"
#include "i18n/uResourceStrings.h"
#include "text/uTrim.h"
#include "wordlists/uWordLists.h"

#include <QFileInfo>

namespace {

std::unique_ptr<TPwdGen> BuildCharacterGenerator(const TPasswordParameters& parameters,
                                                 RandomSource& source) {
    auto generator = std::make_unique<TPwdGenCharacters>(source);
    // Options must be in place before GetCharacters, which assembles the set from them and keeps
    // it for the draws that follow.
    ConfigureCharacterGenerator(*generator, parameters);
    // Checked whether or not the format is used: an empty set is never a request to honour.
    if (generator->GetCharacters().isEmpty()) {
        throw GenerationError(ResourceText(rsNoPasswordCharacters));
    }
    return generator;
}

std::unique_ptr<TPwdGen> BuildWordGenerator(const TPasswordParameters& parameters,
                                            RandomSource& source) {
    // The custom format never applies to pass phrases.
    auto generator = std::make_unique<TPwdGenWords>(source);
    generator->SetNumWords(parameters.NumberOfWords);
    generator->SetDelimiter(parameters.WordDelimiter);
    generator->SetWordCase(parameters.WordCase);
    generator->SetAddRandomDigitAndSymbol(parameters.AddRandomDigitAndSymbol);

    // A name made only of blanks counts as no selection, not as a missing file.
    const QString name = TrimControlsAndBlanks(parameters.WordListName);
    if (name.isEmpty()) {
        throw GenerationError(ResourceText(rsNoWordListSelected));
    }
    const QString fileName = ResolveWordListFileName(name);
    // A directory fails this test too, so only a regular file reaches the loader.
    if (!QFileInfo(fileName).isFile()) {
        throw GenerationError(FormatResourceText(rsWordListFileNotFound, {fileName}));
    }
    LoadWordList(fileName, generator->Words()); // an unreadable file throws WordListError
    if (generator->Words().isEmpty()) {
        throw GenerationError(ResourceText(rsWordListIsEmpty));
    }
    return generator;
}

} // namespace

void ConfigureCharacterGenerator(TPwdGenCharacters& generator,
                                 const TPasswordParameters& parameters) {
    // Setting the length leaves an assembled character set alone. The option setters below discard
    // it only when a value really changes, so applying the same parameters again costs no rebuild.
    generator.SetPasswordLength(parameters.PasswordLength);
    generator.SetUseLowerLetters(parameters.UseLowerLetters);
    generator.SetUseUpperLetters(parameters.UseUpperLetters);
    generator.SetUseDigits(parameters.UseDigits);
    generator.SetDoubleProbabilityOfDigits(parameters.DoubleDigitProbability);
    generator.SetNoSimilarChars(parameters.NoSimilarChars);
    generator.SetUseCustomChars(parameters.UseCustomChars);
    generator.SetCustomChars(parameters.CustomChars);
    generator.SetUsePasswordFormat(parameters.UseCustomFormat);
    generator.SetPasswordFormat(parameters.CustomFormat);
}

std::unique_ptr<TPwdGen> BuildPasswordGenerator(const TPasswordParameters& parameters,
                                                RandomSource& source) {
    switch (parameters.GeneratorType) {
    case gtCharacters:
        return BuildCharacterGenerator(parameters, source);
    case gtWords:
        return BuildWordGenerator(parameters, source);
    default:
        // Callers must test for this before GeneratePasswordList, which takes a reference.
        return nullptr;
    }
}

QString GeneratePasswordList(TPwdGen& generator, int count) {
    static const QString kLineBreak = QStringLiteral("\r\n");
    // Once per batch and before the first draw, so whatever a generator works out for the batch is
    // shared by all its passwords.
    generator.Prepare();
    QString text;
    for (int index = 0; index < count; ++index) {
        text += generator.Generate();
        text += kLineBreak;
    }
    // Removes the break after the last password, so two passwords give "a", CR LF, "b". A count of
    // zero or less gives empty text.
    return TrimTrailingControlsAndBlanks(std::move(text));
}
