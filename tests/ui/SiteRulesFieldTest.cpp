// The "Site rules:" field given a site's name or address: the site's rules are shown
// and used by generation, the strength and "Fit to strength…"; a site that is not
// listed says so; the listed domains are offered as one types; the key keeps the text.

#include "FormMainFixture.h"
#include "siterules/SiteCatalogue.h"

#include <QCheckBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Compared with the label character by character, so spacing and order matter. The digit rule
// stands twice because two digits are required.
const QString kVanguardRules =
    QStringLiteral("minlength: 8; maxlength: 20; required: lower; required: upper; required: "
                   "digit; required: digit; required: special;");

// Runs the main window against a fixed catalogue file. The catalogue is set through a free
// function and not through the form, so the destructor sets it again for the tests that follow.
class SiteRulesFieldTest : public FormMainTest {
protected:
    SiteRulesFieldTest() { SetSiteCatalogueFile(QStringLiteral(BRINDLE_SITE_RULES_FILE)); }
    ~SiteRulesFieldTest() override { SetSiteCatalogueFile(QString()); }

    QLineEdit* Rules() { return Find<QLineEdit>("Edit_PasswordRules"); }
    QLabel* State() { return Find<QLabel>("Label_RulesState"); }
    QString Strength() { return Find<QLabel>("Label_Strength")->text(); }
    QSpinBox* Length() { return Find<QSpinBox>("SpinEdit_PasswordLength"); }
    // The length "Fit to strength…" chooses for the bits.
    int FittedLength(int bits) {
        // The length is put back at the end, so a call leaves the field as it was and two calls
        // can be compared.
        const int before = Length()->value();
        // The answer has to be waiting before the action is triggered, since the action asks for
        // the number of bits.
        m_dialogs.numberAnswers = {bits};
        Trigger("ActionFitToStrength");
        const int fitted = Length()->value();
        Length()->setValue(before);
        return fitted;
    }
};

TEST_F(SiteRulesFieldTest, AListedSitesAddressAppliesItsRules) {
    Form().show();
    Rules()->setText(kVanguardRules);
    // What the written-out rules give is the yardstick: the site's address must lead to the same
    // line, strength and fitted length.
    const QString lengthLine = State()->text();
    const QString strength = Strength();
    const int fitted = FittedLength(100);
    // The length is held to the rules' range of 8 to 20: 25 would be shown as 20, 5 as 8, and 16
    // stays 16.
    ASSERT_EQ(lengthLine, QStringLiteral("Passwords of %1 characters meet these rules.")
                              .arg(std::clamp(Length()->value(), 8, 20)));

    // Scheme, capitals, subdomain and path must all be seen through to find vanguard.com.
    Rules()->setText(QStringLiteral("https://Login.Vanguard.com/x"));
    EXPECT_TRUE(State()->isVisible());
    EXPECT_EQ(State()->text(), QStringLiteral("The rules published for vanguard.com: ") +
                                   kVanguardRules + QLatin1Char('\n') + lengthLine);
    EXPECT_EQ(Strength(), strength);
    EXPECT_FALSE(Find<QCheckBox>("CB_UseDigits")->isEnabled());
    EXPECT_EQ(FittedLength(100), fitted);
    // Were the fitted length the current one, an action that did nothing would pass the comparison
    // above.
    EXPECT_NE(fitted, Length()->value());

    PressF5();
    const QStringList passwords = ListText().split(QLatin1Char('\n'));
    ASSERT_EQ(passwords.size(), m_settings.NumberOfPasswords);
    // Each lookahead checks one rule from the start of the line without using up characters: a
    // lower-case letter, a capital, two digits, and one character that is neither letter nor
    // digit. The final count then fixes the whole length.
    const QRegularExpression meetsRules(
        QStringLiteral("^(?=.*[a-z])(?=.*[A-Z])(?=(?:.*[0-9]){2})(?=.*[^A-Za-z0-9]).{%1}$")
            .arg(std::clamp(Length()->value(), 8, 20)));
    for (const QString& password : passwords) {
        EXPECT_TRUE(meetsRules.match(password).hasMatch()) << password.toStdString();
    }
    Form().close();
    // Closing stores the text as typed, not the domain it was matched to.
    EXPECT_EQ(m_settings.PasswordRules, QStringLiteral("https://Login.Vanguard.com/x"));
}

TEST_F(SiteRulesFieldTest, ASiteThatIsNotListedSaysSoAndTakesNoRules) {
    Form().show();
    // Taken before the site is entered, so an unlisted site can be shown to change nothing.
    const QString strength = Strength();
    Rules()->setText(QStringLiteral("www.example.org"));
    EXPECT_TRUE(State()->isVisible());
    EXPECT_EQ(State()->text(), QStringLiteral("www.example.org is not among the sites with "
                                              "published rules: it needs none, and passwords "
                                              "follow the other settings."));
    EXPECT_EQ(Strength(), strength);
    EXPECT_TRUE(Find<QCheckBox>("CB_UseDigits")->isEnabled());
    Rules()->clear();
    EXPECT_FALSE(State()->isVisible());
}

TEST_F(SiteRulesFieldTest, TheListedDomainsAreOfferedAsOneTypes) {
    Form().show();
    QCompleter* completer = Rules()->completer();
    ASSERT_NE(completer, nullptr);
    // Typed key by key, because a QLineEdit starts its completer on typing and not on setText. The
    // capital V must still match the lower-case domains.
    QTest::keyClicks(Rules(), QStringLiteral("Vangu"));
    EXPECT_EQ(completer->completionPrefix(), QStringLiteral("Vangu"));
    QStringList offered;
    // setCurrentRow returns false for a row past the last one, which ends the loop.
    for (int row = 0; completer->setCurrentRow(row); ++row) {
        offered.append(completer->currentCompletion());
    }
    EXPECT_EQ(offered, QStringList({QStringLiteral("vanguard.com"),
                                    QStringLiteral("vanguardinvestor.co.uk")}));
    Rules()->clear();
    QTest::keyClicks(Rules(), QStringLiteral("minlength: 8"));
    // Rules typed by hand match no domain, so nothing is offered that could replace them.
    EXPECT_EQ(completer->completionCount(), 0);
    EXPECT_EQ(Rules()->text(), QStringLiteral("minlength: 8"));
    Form().close();
}

} // namespace
