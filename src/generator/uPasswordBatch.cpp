#include "uPasswordBatch.h"

#include "TPwdGenCharacters.h"
#include "i18n/uResourceStrings.h"

namespace {

std::unique_ptr<TPwdGen> BuildCharacterGenerator(const TPasswordParameters& parameters,
                                                 RandomSource& source) {
    auto generator = std::make_unique<TPwdGenCharacters>(source);
    generator->SetPasswordLength(parameters.PasswordLength);
    generator->SetUseLowerLetters(parameters.UseLowerLetters);
    generator->SetUseUpperLetters(parameters.UseUpperLetters);
    generator->SetUseDigits(parameters.UseDigits);
    generator->SetDoubleProbabilityOfDigits(parameters.DoubleDigitProbability);
    generator->SetNoSimilarChars(parameters.NoSimilarChars);
    generator->SetUseCustomChars(parameters.UseCustomChars);
    generator->SetCustomChars(parameters.CustomChars);
    generator->SetUsePasswordFormat(parameters.UseCustomFormat);
    generator->SetPasswordFormat(parameters.CustomFormat);
    // Checked whether or not the format is used: an empty set is never a request to honour.
    if (generator->GetCharacters().isEmpty()) {
        throw GenerationError(ResourceText(rsNoPasswordCharacters));
    }
    return generator;
}

void TrimTrailingControlsAndBlanks(QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).unicode() < 33) {
        --end;
    }
    text.truncate(end);
}

} // namespace

std::unique_ptr<TPwdGen> BuildPasswordGenerator(const TPasswordParameters& parameters,
                                                RandomSource& source) {
    switch (parameters.GeneratorType) {
    case gtCharacters:
        return BuildCharacterGenerator(parameters, source);
    case gtWords:
        throw GenerationError(QStringLiteral("Pass phrases are not available in this build yet."));
    default:
        return nullptr;
    }
}

QString GeneratePasswordList(TPwdGen& generator, int count) {
    static const QString kLineBreak = QStringLiteral("\r\n");
    generator.Prepare();
    QString text;
    for (int index = 0; index < count; ++index) {
        text += generator.Generate();
        text += kLineBreak;
    }
    TrimTrailingControlsAndBlanks(text);
    return text;
}
