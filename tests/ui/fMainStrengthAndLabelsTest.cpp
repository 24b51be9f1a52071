// The main window's strength verdict and its colours, fitting a strength, and how
// the parameter controls name and explain themselves.

#include "FormMainFixture.h"
#include "generator/PasswordStrength.h"
#include "ui/look/Contrast.h"
#include "ui/widgets/StrengthLabel.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The rows run in order on one window and build on each other: the length stays 20 once set, and
// the three kinds stay unticked when the custom "x" comes. Reordering or removing a row changes
// what the later ones see.
TEST_F(FormMainTest, StrengthShowsItsQualityInItsColour) {
    auto* strength = Find<QLabel>("Label_Strength");
    auto* length = Find<QSpinBox>("SpinEdit_PasswordLength");
    auto* words = Find<QComboBox>("ComboBox_WordListName");
    const StrengthQuality poor = StrengthQuality::Poor, weak = StrengthQuality::Weak,
                          good = StrengthQuality::Good, excellent = StrengthQuality::Excellent;
    const struct {
        // Applied before the row is checked. It is empty in the first row, which looks at the
        // window as it opens.
        std::function<void()> change;
        const char* text;
        StrengthQuality quality;
    } table[]{
        {[] {}, "Strength: Weak (\u2248 57 bits)", weak},
        {[&] { length->setValue(6); }, "Strength: Poor (\u2248 34 bits)", poor},
        {[&] { length->setValue(14); }, "Strength: Good (\u2248 80 bits)", good},
        {[&] { length->setValue(20); }, "Strength: Excellent (\u2248 114 bits)", excellent},
        {[&] {
             Find<QCheckBox>("CB_UseLowerLetters")->setChecked(false);
             Find<QCheckBox>("CB_UseUpperLetters")->setChecked(false);
             Find<QCheckBox>("CB_UseDigits")->setChecked(false);
         },
         "Strength: no password can be made", poor},
        {[&] { Find<QLineEdit>("Edit_CustomChars")->setText(QStringLiteral("x")); },
         "Strength: Poor (\u2248 0 bits)", poor},
        {[&] {
             // The second tab holds the word parameters, and the label describes the tab in front,
             // so from here on the character settings no longer count.
             Find<QTabWidget>("PageControl_Parameters")->setCurrentIndex(1);
             words->setEditText(QString());
         },
         "No password can be made: choose a word list", poor},
        {[&] { words->setEditText(QStringLiteral("Blank")); }, "Strength: no password can be made",
         poor},
        {[&] { words->setEditText(QStringLiteral("Greek")); }, "Strength: Poor (\u2248 5 bits)",
         poor},
    };
    for (const auto& row : table) {
        row.change();
        EXPECT_EQ(strength->text(), QString::fromUtf8(row.text));
        // The colour is read from the label's own palette, which is what paints the text. The
        // expected colour is worked out from the same palette, so the check holds under a light or
        // a dark theme.
        const QColor shown = strength->palette().color(QPalette::WindowText);
        EXPECT_EQ(shown, StrengthColour(row.quality, strength->palette())) << row.text;
        EXPECT_GE(ContrastRatio(shown, strength->palette().color(QPalette::Window)), 4.5)
            << row.text;
    }
}

TEST_F(FormMainTest, StrengthTipSaysWhatTheFigureIsAndWhenItIsABound) {
    auto* strength = Find<QLabel>("Label_Strength");
    // First line of every tip here; the min-entropy follows only when it differs from the figure
    // shown. By default there are 23 lower-case letters, 24 upper-case letters and 8 digits of
    // double weight, 63 shares in all. The likeliest character, a digit, has 2 of 63, or 4.977
    // bits, and ten of them give 49.77.
    const QString meaning = QStringLiteral("The Shannon entropy of one password, in bits.");
    // The defaults: digits drawn twice as often make the likeliest password weaker.
    EXPECT_EQ(strength->toolTip(),
              meaning + QStringLiteral("\nMin-entropy (the likeliest password): 49.77 bits."));
    // 4096 words, too many phrases to count; one of them is two others joined by a
    // hyphen, so with that delimiter x-y reads two ways.
    QTemporaryDir folder;
    QFile list(folder.filePath(QStringLiteral("hyphen.txt")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("x-y\nx\ny\n");
    // Starts at 3 because x-y, x and y are already written, so the list ends with 4096 different
    // words. That is 12 bits a word and 72 bits for a phrase of six.
    for (int index = 3; index < 4096; ++index) {
        list.write("w" + QByteArray::number(index) + "\n");
    }
    // Closing flushes the buffered text to disk; the window opens the file by its path and would
    // otherwise find it incomplete.
    list.close();
    Find<QTabWidget>("PageControl_Parameters")->setCurrentIndex(1);
    Find<QComboBox>("ComboBox_WordListName")->setEditText(list.fileName());
    Find<QSpinBox>("SpinEdit_NumWords")->setValue(6);
    // No word holds a blank, so each phrase can be read in one way only. All phrases are then
    // equally likely, the figure is exact and the tip needs no second line.
    Find<QLineEdit>("Edit_WordDelimiter")->setText(QStringLiteral(" "));
    EXPECT_EQ(strength->text(), QStringLiteral("Strength: Weak (\u2248 72 bits)"));
    EXPECT_EQ(strength->toolTip(), meaning);
    // Now "x-y" may be one word or two, so different draws can give the same phrase. The sign
    // changes from about to at least, and the tip explains why.
    Find<QLineEdit>("Edit_WordDelimiter")->setText(QStringLiteral("-"));
    EXPECT_EQ(strength->text(), QStringLiteral("Strength: Weak (\u2265 72 bits)"));
    EXPECT_EQ(strength->toolTip(),
              meaning + QStringLiteral("\nMin-entropy (the likeliest password): \u2265 66.00 bits."
                                       "\nA lower bound: words can be read more than one way "
                                       "with this delimiter."));
}

TEST_F(FormMainTest, LabelsNameTheirFields) {
    // Ties each caption to the controls it describes. Where a text field has a tick box beside it,
    // the text field comes first, because the label's access key must lead there.
    const struct {
        const char* label;
        std::vector<const char*> fields; // the first is the buddy
    } table[]{
        {"Label_NumberOfPasswords", {"SpinEdit_NumberOfPasswords"}},
        {"Label_PasswordLength", {"SpinEdit_PasswordLength"}},
        {"Label_UseLowerLetters", {"CB_UseLowerLetters"}},
        {"Label_UseUpperLetters", {"CB_UseUpperLetters"}},
        {"Label_UseDigits", {"CB_UseDigits"}},
        {"Label_DoubleDigitProbability", {"CB_DoubleDigitProbability"}},
        {"Label_NoSimilarChars", {"CB_NoSimilarChars"}},
        {"Label_UseCustomChars", {"Edit_CustomChars", "CB_UseCustomChars"}},
        {"Label_UseExcludeChars", {"Edit_ExcludeChars", "CB_UseExcludeChars"}},
        {"Label_UseCustomFormat", {"CB_CustomFormat", "CB_UseCustomFormat"}},
        {"Label_NumWords", {"SpinEdit_NumWords"}},
        {"Label_WordDelimiter", {"Edit_WordDelimiter"}},
        {"Label_WordListName", {"ComboBox_WordListName"}},
        {"Label_WordCase", {"ComboBox_WordCase"}},
    };
    // Asks through the accessibility interface, as a screen reader does, so a name that Qt derives
    // from the buddy label counts as well as one set directly.
    const auto nameOf = [](QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    for (const auto& row : table) {
        auto* label = Find<QLabel>(row.label);
        const QString caption = label->text().remove(QLatin1Char('&'));
        EXPECT_FALSE(caption.isEmpty()) << row.label;
        // A label without a buddy gives an empty name here, so it fails the comparison with its
        // row named instead of crashing.
        EXPECT_EQ(label->buddy() ? label->buddy()->objectName() : QString(),
                  QLatin1String(row.fields.front()));
        for (const char* field : row.fields) {
            auto* widget = Find<QWidget>(field);
            auto* list = qobject_cast<QComboBox*>(widget);
            // An editable box goes on to the check below; a closed one must carry the caption as
            // an explicit accessible name.
            if (list != nullptr && !list->isEditable()) {
                // On Linux Qt names a closed list by its item and labels it through the buddy.
                EXPECT_EQ(widget->accessibleName(), caption) << field;
                continue;
            }
            EXPECT_EQ(nameOf(widget), caption) << field;
        }
    }
    // These have no row in the table, so their names are given in full.
    EXPECT_EQ(nameOf(Find<QCheckBox>("CB_UseEveryClass")), QStringLiteral("Every selected kind:"));
    EXPECT_EQ(nameOf(Find<QCheckBox>("CheckBox_AddRandomDigitAndSymbol")),
              QStringLiteral("Add random digit and symbol"));
    EXPECT_EQ(nameOf(Find<QPushButton>("BB_Generate")), QStringLiteral("Generate passwords"));
    EXPECT_EQ(nameOf(List()), QStringLiteral("Generated passwords"));
}

TEST_F(FormMainTest, ParameterControlsExplainThemselves) {
    for (const char* name :
         {"SpinEdit_PasswordLength", "SpinEdit_NumberOfPasswords", "CB_UseLowerLetters",
          "CB_UseUpperLetters", "CB_UseDigits", "CB_DoubleDigitProbability", "CB_NoSimilarChars",
          "CB_UseCustomChars", "Edit_CustomChars", "CB_UseExcludeChars", "Edit_ExcludeChars",
          "CB_UseEveryClass", "CB_UseCustomFormat", "SpinEdit_NumWords", "Edit_WordDelimiter",
          "ComboBox_WordListName", "SpeedButton_SelectWordListFile", "ComboBox_WordCase",
          "CheckBox_AddRandomDigitAndSymbol"}) {
        EXPECT_FALSE(Find<QWidget>(name)->toolTip().isEmpty()) << name;
    }
    // The format box is left out of the list above because its whole text is pinned here: it is
    // the only explanation of the pattern's syntax that this test sees.
    EXPECT_EQ(Find<QComboBox>("CB_CustomFormat")->toolTip(),
              QStringLiteral("A pattern for each password: a number is a group of that many "
                             "characters, * shares out the characters that are left, and every "
                             "other character, braces included, is kept as typed. Example: "
                             "{4-4-4} gives {abcd-efgh-ijkl}; 2-*-2 puts two characters at each "
                             "end and the rest between the hyphens."));
    EXPECT_EQ(Find<QComboBox>("ComboBox_WordListName")->lineEdit()->placeholderText(),
              QStringLiteral("Lists found: Blank, Greek"));
}

TEST_F(FormMainTest, FitToStrengthSetsTheSmallestLengthOrWordCount) {
    // Lower letters alone, without the look-alikes: 23 of them, 4.52 bits each, so 80
    // bits take 18 characters.
    Find<QCheckBox>("CB_UseUpperLetters")->setChecked(false);
    Find<QCheckBox>("CB_UseDigits")->setChecked(false);
    // Seventeen characters give 76.9 bits and fall short of 80; eighteen give 81.4, so 18 is the
    // smallest length that reaches it.
    m_dialogs.numberAnswers = {80};
    Trigger("ActionFitToStrength");
    EXPECT_EQ(m_dialogs.askedPrompts, QStringList({QStringLiteral("Strength to reach, in bits:")}));
    EXPECT_EQ(Find<QSpinBox>("SpinEdit_PasswordLength")->value(), 18);

    // An empty answer stands for a cancelled prompt, which must leave the length as it was.
    m_dialogs.numberAnswers = {std::nullopt};
    Trigger("ActionFitToStrength");
    EXPECT_EQ(Find<QSpinBox>("SpinEdit_PasswordLength")->value(), 18) << "cancelled";

    // At 4.52 bits each this would take about 14,500 characters, far more than the length field
    // accepts, so a box explains it.
    m_dialogs.numberAnswers = {65536};
    Trigger("ActionFitToStrength");
    ASSERT_EQ(m_dialogs.boxes.size(), 1);
    EXPECT_TRUE(m_dialogs.boxes[0].Text.startsWith(
        QStringLiteral("A strength of 65536 bits cannot be reached with these parameters")));
}

TEST(ContrastTest, RatiosAreTheGuidelinesOnes) {
    // The two ends of the scale: black on white gives the highest ratio, 21, and a colour on
    // itself the lowest, 1.
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(QColor(0x77, 0x77, 0x77), QColor(0x77, 0x77, 0x77)), 1.0);
    // The orange the window once used for "Weak", on its background: too faint.
    EXPECT_NEAR(ContrastRatio(QColor(0xE0, 0x86, 0x00), QColor(0xEF, 0xEF, 0xEF)), 2.4, 0.05);
}

// Each verdict's colour reads at 4.5:1 at least on light and dark windows, and keeps
// its hue so the four stay told apart.
TEST(ContrastTest, StrengthColoursAreReadableOnLightAndDarkWindows) {
    for (const QColor& background : {QColor(0xEF, 0xEF, 0xEF), QColor(Qt::white),
                                     QColor(0x2B, 0x2B, 0x2B), QColor(Qt::black)}) {
        // A fresh palette for each background, with only the window colour replaced, so
        // StrengthColour has to adapt to that colour alone.
        QPalette palette;
        palette.setColor(QPalette::Window, background);
        for (const StrengthQuality quality : {StrengthQuality::Poor, StrengthQuality::Weak,
                                              StrengthQuality::Good, StrengthQuality::Excellent}) {
            const QColor colour = StrengthColour(quality, palette);
            EXPECT_GE(ContrastRatio(colour, background), 4.5)
                << background.name().toStdString() << " " << static_cast<int>(quality);
            // Qt gives -1 as the hue of a grey. Darkening or lightening a colour all the way to
            // black or white would pass the contrast check but lose the hue, and this catches it.
            EXPECT_NE(colour.hslHue(), -1) << "still a colour, not a grey";
        }
    }
}

TEST_F(FormMainTest, ControlsWithoutEffectAreDisabledAndEveryControlIsNamed) {
    auto* digits = Find<QCheckBox>("CB_UseDigits");
    auto* doubleWeight = Find<QCheckBox>("CB_DoubleDigitProbability");
    EXPECT_TRUE(doubleWeight->isEnabled());
    digits->setChecked(false);
    EXPECT_FALSE(doubleWeight->isEnabled()) << "no digits to weigh";
    digits->setChecked(true);
    EXPECT_TRUE(doubleWeight->isEnabled());

    // A ticked kind that has no characters left says so where the strength shows.
    // Long enough to be strong, so that no pointer to "Fit to strength…" joins it.
    Find<QSpinBox>("SpinEdit_PasswordLength")->setValue(30);
    // Empty to begin with: no ticked kind has lost all its characters, and the long password needs
    // no advice.
    auto* hints = Find<QLabel>("Label_Hints");
    EXPECT_EQ(hints->text(), QString());
    // The look-alikes 0 and 1 are already gone, so excluding 2 to 9 leaves the digits box ticked
    // with nothing to draw from.
    Find<QLineEdit>("Edit_ExcludeChars")->setText(QStringLiteral("23456789"));
    EXPECT_EQ(hints->text(), QStringLiteral("No digits are left: the look-alikes and the excluded "
                                            "characters removed them all."));

    EXPECT_EQ(Find<QWidget>("SpeedButton_SelectWordListFile")->accessibleName(),
              QStringLiteral("Choose a word list file."));
    // The Settings dialog has to be opened before it can be found and its window flags read.
    Trigger("ActionSettings");
    const Qt::WindowFlags flags = Find<QDialog>("TFormSettings")->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << "else the hints never leave Qt";
}

// Assistive tools read the strength label by its name, which follows the text: a
// change of the name is what they are told of, once for each new verdict.
TEST_F(FormMainTest, StrengthLabelNameFollowsItsText) {
    auto* strength = Find<QLabel>("Label_Strength");
    QStringList names;
    // Two lengths with different verdicts, so a name that was set once and never updated would
    // show. At 5.72 bits a character, 30 give 171.7 bits and 12 give 68.7.
    for (const int length : {30, 12}) {
        Find<QSpinBox>("SpinEdit_PasswordLength")->setValue(length);
        names.append(strength->accessibleName());
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Strength: Excellent (\u2248 172 bits)"),
                                  QStringLiteral("Strength: Weak (\u2248 69 bits)")}));
    EXPECT_EQ(strength->accessibleName(), strength->text());
}

} // namespace
