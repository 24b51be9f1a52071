// The main window's layout at the size it first opens at: in English, German and
// Arabic, with every hint (the pointer to Fit to strength too), the rules line and the
// status bar showing, no control gets less than it asks for, and a pass phrase of five
// of the longest shipped words fits the list.

#include "CaseTables.h"
#include "MainWindowFixture.h"
#include "i18n/ResourceStrings.h"
#include "i18n/uTranslationKit.h"
#include "parameters/PasswordParameters.h"
#include "wordlists/WordLists.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

struct LayoutLanguage {
    std::string name;
    QString file; // empty for English
    Qt::LayoutDirection direction;
    friend void PrintTo(const LayoutLanguage& c, std::ostream* out) {
        PrintCase(out, c.name.c_str());
    }
};

class MainWindowLayoutTest : public MainWindowFixture,
                             public testing::WithParamInterface<LayoutLanguage> {
protected:
    MainWindowLayoutTest() {
        SetWordListsFolder(QStringLiteral(BRINDLE_WORDS_FOLDER));
        if (!GetParam().file.isEmpty()) {
            ApplyTranslationFile(GetParam().file);
        }
        QGuiApplication::setLayoutDirection(GetParam().direction);
    }
    ~MainWindowLayoutTest() override {
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        ResetTranslation();
        SetWordListsFolder(QString());
    }

    // The visible controls below root given less than their size hint; a line that
    // elides by design (its width ignored) is held to its height only, and a button a
    // field places inside itself (Qt sizes it by the field, not by its hint) to lying
    // whole inside the field with room for its icon.
    static QStringList Squashed(const QWidget& root) {
        QStringList squashed;
        for (const QWidget* control : root.findChildren<QWidget*>()) {
            const auto* fieldButton = qobject_cast<const QAbstractButton*>(control);
            if (fieldButton != nullptr && qobject_cast<const QLineEdit*>(control->parent())) {
                const QWidget* field = control->parentWidget();
                if (control->isVisible() &&
                    (!field->rect().contains(control->geometry()) ||
                     control->width() < fieldButton->iconSize().width() ||
                     control->height() < fieldButton->iconSize().height())) {
                    squashed.append(QStringLiteral("%1's button %2x%3 for a %4x%5 icon")
                                        .arg(field->objectName())
                                        .arg(control->width())
                                        .arg(control->height())
                                        .arg(fieldButton->iconSize().width())
                                        .arg(fieldButton->iconSize().height()));
                }
                continue;
            }
            const bool isControl =
                qobject_cast<const QAbstractButton*>(control) != nullptr ||
                qobject_cast<const QAbstractSpinBox*>(control) != nullptr ||
                qobject_cast<const QComboBox*>(control) != nullptr ||
                qobject_cast<const QLabel*>(control) != nullptr ||
                (qobject_cast<const QLineEdit*>(control) != nullptr &&
                 qobject_cast<const QComboBox*>(control->parent()) == nullptr &&
                 qobject_cast<const QAbstractSpinBox*>(control->parent()) == nullptr);
            if (!isControl || !control->isVisible()) {
                continue;
            }
            const QSize hint = control->sizeHint();
            const bool widthCounts =
                control->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored;
            if (control->height() < hint.height() ||
                (widthCounts && control->width() < hint.width())) {
                squashed.append(QStringLiteral("%1 %2x%3 of %4x%5")
                                    .arg(control->objectName())
                                    .arg(control->width())
                                    .arg(control->height())
                                    .arg(hint.width())
                                    .arg(hint.height()));
            }
        }
        return squashed;
    }

    // Each tab of the parameters, shown in turn, and what it squashes.
    QStringList SquashedOnEachTab() {
        auto* tabs = Find<QTabWidget>("PageControl_Parameters");
        QStringList squashed;
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            squashed += Squashed(*Find<QWidget>("Panel_Parameters"));
        }
        tabs->setCurrentIndex(0);
        return squashed;
    }
};

TEST_P(MainWindowLayoutTest, NoControlIsSquashedAtTheFirstRunSizeInAnyState) {
    // A hint for digits the exclusion empties, one for a format longer than the length,
    // the pointer to Fit to strength that their weak verdict adds, and the status bar of
    // a pending clipboard clearing.
    m_settings.UseExcludeChars = true;
    m_settings.ExcludeChars = QStringLiteral("0123456789");
    m_settings.UseCustomFormat = true;
    m_settings.CustomFormat = QStringLiteral("{8-4-4-4-12}");
    m_settings.PasswordLength = 10;
    m_settings.ClipboardClearSeconds = 30;
    TFormMain& form = Form();
    const QSize firstRun = form.size();
    EXPECT_EQ(firstRun, form.minimumSize().expandedTo(QSize(600, 389)))
        << "the designed size, or the minimum when that is larger";
    form.show();
    List()->setPlainText(QStringLiteral("abc"));
    List()->selectAll();
    QTest::keyClick(List(), Qt::Key_C, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_TRUE(form.statusBar()->isVisible());
    ASSERT_TRUE(Find<QLabel>("Label_Hints")->isVisible());
    const QString hints = Find<QLabel>("Label_Hints")->text();
    ASSERT_EQ(hints.count(QLatin1Char('\n')), 2) << "two hints and the pointer";
    ASSERT_TRUE(hints.endsWith(ResourceText(rsHintFitToStrength))) << hints.toStdString();
    EXPECT_EQ(SquashedOnEachTab(), QStringList());

    // Site rules put their line under the field and take the hints away.
    Find<QLineEdit>("Edit_PasswordRules")->setText(QStringLiteral("minlength: 99; maxlength: 9"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(Find<QLabel>("Label_RulesState")->isVisible());
    EXPECT_EQ(SquashedOnEachTab(), QStringList());
    EXPECT_EQ(form.size(), firstRun) << "every state fits the size it opened at";

    // At the smallest size the window allows, the same holds.
    form.resize(1, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(SquashedOnEachTab(), QStringList());
}

// A pass phrase of five of a shipped list's longest words, with the delimiter and the
// added digit and symbol, reads whole without scrolling, at the first-run size and at
// the minimum width.
TEST_P(MainWindowLayoutTest, AFiveWordPhraseOfTheLongestShippedWordsFitsTheList) {
    TFormMain& form = Form();
    form.show();
    QStringList names;
    ListWordLists(names);
    ASSERT_EQ(names.size(), 7);
    for (const QSize size : {form.size(), form.minimumSize()}) {
        form.resize(size);
        for (const QString& name : names) {
            QStringList words;
            LoadWordList(QDir(QStringLiteral(BRINDLE_WORDS_FOLDER))
                             .filePath(name + QStringLiteral(".wordlist")),
                         words);
            const QString longest = *std::max_element(
                words.begin(), words.end(),
                [](const QString& a, const QString& b) { return a.size() < b.size(); });
            QStringList phrase(5, longest);
            List()->setPlainText(phrase.join(m_settings.WordDelimiter) + QStringLiteral("7#"));
            QCoreApplication::processEvents();
            EXPECT_EQ(List()->horizontalScrollBar()->maximum(), 0)
                << name.toStdString() << " at " << size.width();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    ThreeLanguages, MainWindowLayoutTest,
    testing::Values(LayoutLanguage{"English", QString(), Qt::LeftToRight},
                    LayoutLanguage{"German",
                                   QStringLiteral(BRINDLE_LANGUAGES_FOLDER "/Brindle.de.po"),
                                   Qt::LeftToRight},
                    LayoutLanguage{"Arabic",
                                   QStringLiteral(BRINDLE_LANGUAGES_FOLDER "/Brindle.ar.po"),
                                   Qt::RightToLeft}),
    [](const testing::TestParamInfo<LayoutLanguage>& language) { return language.param.name; });

} // namespace

namespace {

// With no list saved the Words tab starts with the interface language's shipped list,
// so the first Generate makes phrases; a saved name is shown as it was saved.
struct WordsTabCase {
    std::string name;
    QString languageCode; // the interface language
    QString saved;        // the stored WordListName
    QString shown;
    friend void PrintTo(const WordsTabCase& c, std::ostream* out) {
        PrintCase(out, c.name.c_str());
    }
};

class WordsTabStartTest : public MainWindowFixture,
                          public testing::WithParamInterface<WordsTabCase> {
protected:
    WordsTabStartTest() { SetWordListsFolder(QStringLiteral(BRINDLE_WORDS_FOLDER)); }
    ~WordsTabStartTest() override {
        ResetTranslation();
        SetWordListsFolder(QString());
    }
};

TEST_P(WordsTabStartTest, ChoosesTheInterfaceLanguagesListWhenNoneIsSaved) {
    m_languages.Initialize(QStringLiteral(BRINDLE_LANGUAGES_FOLDER), GetParam().languageCode,
                           QString());
    m_settings.GeneratorType = gtWords;
    m_settings.WordListName = GetParam().saved;
    m_settings.WordDelimiter = QStringLiteral(" ");
    m_settings.AddRandomDigitAndSymbol = false;
    Form(m_languages);
    EXPECT_EQ(Find<QComboBox>("ComboBox_WordListName")->currentText(), GetParam().shown);
    if (!GetParam().saved.isEmpty()) {
        return; // a saved name is not this test's to generate from
    }
    Trigger("ActionGenerate");
    EXPECT_TRUE(m_dialogs.boxes.isEmpty());
    QStringList words;
    LoadWordList(QDir(QStringLiteral(BRINDLE_WORDS_FOLDER))
                     .filePath(GetParam().shown + QStringLiteral(".wordlist")),
                 words);
    const QStringList phrases = ListText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(phrases.size(), m_settings.NumberOfPasswords);
    for (const QString& phrase : phrases) {
        const QStringList drawn = phrase.split(QLatin1Char(' '));
        EXPECT_EQ(drawn.size(), m_settings.NumberOfWords) << phrase.toStdString();
        for (const QString& word : drawn) {
            EXPECT_TRUE(words.contains(word)) << word.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordsTabStartTest,
    testing::Values(WordsTabCase{"German", QStringLiteral("de"), QString(),
                                 QStringLiteral("German")},
                    WordsTabCase{"Brazil", QStringLiteral("pt_BR"), QString(),
                                 QStringLiteral("Portuguese (Brazil)")},
                    WordsTabCase{"ArabicGetsEnglish", QStringLiteral("ar"), QString(),
                                 QStringLiteral("English")},
                    WordsTabCase{"SavedNameKeptAsItIs", QStringLiteral("de"),
                                 QStringLiteral("Nonexistent"), QStringLiteral("Nonexistent")}),
    [](const testing::TestParamInfo<WordsTabCase>& row) { return row.param.name; });

} // namespace
