// The custom characters field's symbol presets: each one picked from the menu fills
// the field, ticks its box, and the strength and every-kind follow.

#include "CaseTables.h"
#include "FormMainFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One menu entry: its place in the menu, the caption it shows and the characters it must put into
// the field.
struct PresetCase {
    const char* name;
    int index;
    const char* caption;
    const char* characters;
    // GoogleTest finds this by argument-dependent lookup and uses it to describe the case; without
    // it a failure would show the struct's raw bytes.
    friend void PrintTo(const PresetCase& c, std::ostream* out) {
        PrintCase(out, c.name, "index", c.index, "caption", c.caption, "characters", c.characters);
    }
};

class SymbolPresetsTest : public FormMainTest, public testing::WithParamInterface<PresetCase> {};

TEST_P(SymbolPresetsTest, PickingFillsTheFieldTicksTheBoxAndTheStrengthFollows) {
    const PresetCase& c = GetParam();
    Form().show();
    auto* box = Find<QCheckBox>("CB_UseCustomChars");
    auto* field = Find<QLineEdit>("Edit_CustomChars");
    auto* menu = Find<QMenu>("Menu_SymbolPresets");
    // A box already ticked would make the later check of the tick prove nothing.
    ASSERT_FALSE(box->isChecked());
    const QString before = Find<QLabel>("Label_Strength")->text();
    // An assertion and not an expectation, because at() below must not be given an index past the
    // end.
    ASSERT_EQ(menu->actions().size(), 3);
    QAction* preset = menu->actions().at(c.index);
    EXPECT_EQ(preset->text(), QString::fromUtf8(c.caption));
    preset->trigger();
    EXPECT_EQ(field->text(), QString::fromUtf8(c.characters));
    EXPECT_TRUE(box->isChecked());
    // Only a difference is asked for, so the case table need not carry a strength for each preset.
    EXPECT_NE(Find<QLabel>("Label_Strength")->text(), before);
    // Every kind now includes the symbols: each password of a batch holds one.
    Find<QCheckBox>("CB_UseEveryClass")->setChecked(true);
    PressF5();
    for (const QString& line : ListText().split(QLatin1Char('\n'))) {
        // An empty line fails here too, since any_of over no characters is false.
        EXPECT_TRUE(std::any_of(line.cbegin(), line.cend(), [&](QChar ch) {
            return field->text().contains(ch);
        })) << line.toStdString();
    }
}

// Qt takes a single ampersand in an action's text as the mark of a shortcut key, so the captions
// double it; the characters put into the field hold it once. The backslashes before quotes and
// backslashes belong to C++ and are not in the texts.
INSTANTIATE_TEST_SUITE_P(
    Cases, SymbolPresetsTest,
    testing::Values(PresetCase{"AllPunctuation", 0,
                               "All ASCII punctuation  !\"#$%&&'()*+,-./:;<=>?@[\\]^_`{|}~",
                               "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"},
                    PresetCase{"CommonSymbols", 1, "Symbols most sites accept  !#$%&&*+-=?@^_",
                               "!#$%&*+-=?@^_"},
                    PresetCase{"UrlAndShellSafe", 2, "Safe in URLs and shells  -._", "-._"}),
    CaseName);

TEST_F(FormMainTest, AltDownInTheCustomCharactersOpensThePresets) {
    Form().show();
    // A widget gets the keyboard focus only in the active window, so the window is activated and
    // waited for before the field is focused.
    QApplication::setActiveWindow(&Form());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
    auto* field = Find<QLineEdit>("Edit_CustomChars");
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Down, Qt::AltModifier);
    auto* menu = Find<QMenu>("Menu_SymbolPresets");
    // Waiting runs the event loop, so the menu may open after the key press has returned.
    EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
    // An open popup would take the input of whatever comes next, so it is hidden here.
    menu->hide();
    EXPECT_EQ(Find<QAction>("Action_SymbolPresets")->toolTip(),
              QStringLiteral("Symbol presets (Alt+Down)"));
}

} // namespace
