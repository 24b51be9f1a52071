#include "i18n/uTranslationKit.h"

#include "i18n/ResourceStrings.h"

#include <QFileInfo>
#include <QProcessEnvironment>
#include <algorithm>
#include <memory>

namespace {

// The catalogue the windows are translated from; installed once at start-up.
std::unique_ptr<PoCatalogue>& InstalledCatalogue() {
    static std::unique_ptr<PoCatalogue> catalogue;
    return catalogue;
}

// Each resource string (of one unit, or of all when unitPrefix is empty) takes the
// catalogue's answer when that is not empty.
void TranslateResourceStrings(const PoCatalogue& catalogue, const QString& unitPrefix) {
    for (const ResourceString* resource : AllResourceStrings()) {
        const QString identifier = QString::fromLatin1(resource->Identifier);
        // TranslateUnitStrings passes the prefix with its dot, so "lclstrconsts." cannot match a
        // unit whose name merely begins the same way.
        if (!unitPrefix.isEmpty() && !identifier.startsWith(unitPrefix)) {
            continue;
        }
        const QString answer =
            catalogue.Translate(identifier, QString::fromUtf8(resource->English));
        if (!answer.isEmpty()) {
            SetResourceTranslation(identifier, answer);
        }
    }
}

} // namespace

LanguageEnvironment SystemLanguageEnvironment() {
    LanguageEnvironment environment;
    environment.Variable = [](const QString& name) {
        return QProcessEnvironment::systemEnvironment().value(name);
    };
    return environment;
}

bool FindLanguageCodes(const LanguageEnvironment& environment, QString& code,
                       QString& fallbackCode) {
    static const QString kOption = QStringLiteral("--LANG");
    code.clear();
    fallbackCode.clear();
    const QStringList& parameters = environment.Parameters;
    for (qsizetype index = 0; index < parameters.size(); ++index) {
        const QString& parameter = parameters.at(index);
        // An empty value, as in "--LANG=", clears an earlier choice and lets LANG and then the
        // locale decide.
        if (parameter.startsWith(kOption + QLatin1Char('='), Qt::CaseInsensitive)) {
            code = parameter.mid(kOption.size() + 1);
        } else if (parameter.compare(kOption, Qt::CaseInsensitive) == 0 &&
                   index + 1 < parameters.size()) {
            // Stepping over the value keeps it from being read as an option itself.
            code = parameters.at(++index);
        }
    }
    // Calling an empty std::function would throw, so an environment without a lookup goes straight
    // on to the locale.
    if (code.isEmpty() && environment.Variable) {
        code = environment.Variable(QStringLiteral("LANG"));
    }
    // A locale named pt_BR gives fallback pt and code pt_BR; with a code from the option or LANG
    // the fallback stays empty.
    if (code.isEmpty()) {
        const QStringList parts = environment.Locale.name().split(QLatin1Char('_'));
        fallbackCode = parts.value(0).toLower();
        if (fallbackCode == QLatin1String("c")) {
            fallbackCode.clear(); // the C locale names no language
        }
        if (!fallbackCode.isEmpty() && parts.size() > 1 && !parts.at(1).isEmpty()) {
            code = fallbackCode + QLatin1Char('_') + parts.at(1).toUpper();
        }
    }
    return !code.isEmpty() || !fallbackCode.isEmpty();
}

QString LanguagePart(const QString& code) {
    const qsizetype underscore = code.indexOf(QLatin1Char('_'));
    return underscore < 0 ? QString() : code.left(underscore);
}

bool IsRightToLeftLanguage(const QString& code) {
    static const QStringList kRightToLeft{
        QStringLiteral("ar"), QStringLiteral("he"), QStringLiteral("yi"), QStringLiteral("dv"),
        QStringLiteral("ps"), QStringLiteral("az"), QStringLiteral("fa"), QStringLiteral("ks"),
        QStringLiteral("ku"), QStringLiteral("pa"), QStringLiteral("sd"), QStringLiteral("tk"),
        QStringLiteral("ug"), QStringLiteral("ur")};
    // The language is what stands before the first "-" or "_", whichever comes
    // first, so that "ar_EG.UTF-8" from LANG is Arabic.
    QString language = code.toLower();
    const auto separator = std::find_if(language.cbegin(), language.cend(), [](QChar c) {
        return c == QLatin1Char('-') || c == QLatin1Char('_');
    });
    // Without a separator the search stops at the end of the text, so "he" keeps its full length.
    language.truncate(separator - language.cbegin());
    return kRightToLeft.contains(language);
}

// The old catalogue goes first: if loading throws, window strings fall back to English and the
// resource strings are still untouched.
void ApplyTranslationFile(const QString& fileName) {
    InstalledCatalogue().reset();
    auto catalogue = std::make_unique<PoCatalogue>(PoCatalogue::LoadFromFile(fileName));
    TranslateResourceStrings(*catalogue, QString());
    InstalledCatalogue() = std::move(catalogue);
}

void TranslateUnitStrings(const QString& unitName, const QString& fileName) {
    // This catalogue lives only for the call, so the one kept for the windows stays in place.
    TranslateResourceStrings(PoCatalogue::LoadFromFile(fileName),
                             unitName.toLower() + QLatin1Char('.'));
}

QString TranslateFormString(const QString& identifier, const QString& english) {
    const auto& catalogue = InstalledCatalogue();
    if (!catalogue || identifier.isEmpty()) {
        return english;
    }
    const QString answer = catalogue->Translate(identifier.toUpper(), english);
    return answer.isEmpty() ? english : answer;
}

bool WindowTranslationInstalled() {
    return InstalledCatalogue() != nullptr;
}

void ResetTranslation() {
    InstalledCatalogue().reset();
    ClearResourceTranslations();
}
