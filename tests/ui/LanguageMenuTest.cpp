// The Language menu's check mark shows the language in effect until the next start:
// clicking the checked entry (or any other) leaves it where it is.

#include "CaseTables.h"
#include "MainWindowFixture.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

struct CheckMarkCase {
    const char* name;
    const char* inEffect; // the language code in effect
    const char* clicked;  // caption of the entry clicked
    friend void PrintTo(const CheckMarkCase& c, std::ostream* out) {
        PrintCase(out, c.name, "inEffect", c.inEffect, "clicked", c.clicked);
    }
};

class LanguageMenuTest : public MainWindowFixture,
                         public testing::WithParamInterface<CheckMarkCase> {
protected:
    LanguageMenuTest() {
        m_languages.LanguageCode = QLatin1String(GetParam().inEffect);
        m_languages.Items = {{QStringLiteral("/l/a.de.po"),
                              QStringLiteral("de"),
                              {},
                              {},
                              {},
                              {},
                              QStringLiteral("German"),
                              QStringLiteral("Deutsch"),
                              {}},
                             {QStringLiteral("/l/b.fr.po"),
                              QStringLiteral("fr"),
                              {},
                              {},
                              {},
                              {},
                              QStringLiteral("French"),
                              {},
                              {}}};
        Form(m_languages);
    }

    // The entries as "caption" or "caption *" when checked, access keys left out.
    QStringList Entries() {
        QStringList entries;
        for (const QAction* action : Opened("MI_Language")->actions()) {
            if (!action->isSeparator()) {
                entries.append(action->text().remove(QLatin1Char('&')) +
                               (action->isChecked() ? QStringLiteral(" *") : QString()));
            }
        }
        return entries;
    }
    QAction* Entry(const QString& caption) {
        for (QAction* action : Opened("MI_Language")->actions()) {
            if (action->text().remove(QLatin1Char('&')) == caption) {
                return action;
            }
        }
        return nullptr;
    }
};

TEST_P(LanguageMenuTest, AClickLeavesTheCheckMarkOnTheLanguageInEffect) {
    const QStringList before = Entries();
    ASSERT_EQ(before.filter(QStringLiteral(" *")).size(), 1) << testing::PrintToString(before);
    QAction* clicked = Entry(QLatin1String(GetParam().clicked));
    ASSERT_NE(clicked, nullptr);
    clicked->trigger();
    EXPECT_EQ(Entries(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageMenuTest,
    testing::Values(CheckMarkCase{"CheckedLanguage", "de", "German - Deutsch"},
                    CheckMarkCase{"CheckedAutodetect", "AUTOMATIC", "Autodetect"},
                    CheckMarkCase{"CheckedOriginal", "DEFAULT", "Original (English)"},
                    CheckMarkCase{"AnotherLanguage", "de", "French"},
                    CheckMarkCase{"OriginalWhileGermanIsInEffect", "de", "Original (English)"}),
    CaseName);

class RightToLeftLanguageMenuTest : public MainWindowFixture {
protected:
    RightToLeftLanguageMenuTest() {
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        Form(m_languages);
    }
    ~RightToLeftLanguageMenuTest() override {
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }
};

// In a right-to-left window each caption is isolated by its first strong character
// (LRM ... LRM), so "How to translate?" keeps its question mark at its end.
TEST_F(RightToLeftLanguageMenuTest, CaptionsKeepTheirOwnDirection) {
    QStringList captions;
    for (const QAction* action : Opened("MI_Language")->actions()) {
        if (!action->isSeparator()) {
            captions.append(action->text().remove(QLatin1Char('&')));
        }
    }
    EXPECT_EQ(captions, (QStringList{QStringLiteral("\u200EOriginal (English)\u200E"),
                                     QStringLiteral("\u200EHow to translate?\u200E")}));
}

} // namespace
