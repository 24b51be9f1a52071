/*
 * Exercises the About window by reading its labels and by sending it clicks and keys as a user
 * would. Links are not really opened: the window is given a recording dialog service, and the
 * tests compare the addresses it collected. Copies are checked on the application's clipboard,
 * which is filled with a known text first. Tests that depend on keyboard focus have to show and
 * activate the window before sending keys.
 */
#include "ui/windows/fAbout.h"

#include "RecordingDialogService.h"
#include "command/uConfig.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class FormAboutTest : public testing::Test {
protected:
    // The dialog service is declared before the form, so it exists when the form is built with it
    // and is destroyed after it.
    FormAboutTest() : m_form(m_dialogs, nullptr) {}
    // The result is null when no label has that name, and the tests use it unchecked, so the name
    // must match an object name in the window.
    QLabel* Label(const char* name) { return m_form.findChild<QLabel*>(QLatin1String(name)); }

    RecordingDialogService m_dialogs;
    TFormAbout m_form;
};

TEST_F(FormAboutTest, LabelsShowTheVersionDateAndMaker) {
    EXPECT_EQ(Label("Label_Title")->text(), QStringLiteral("Brindle"));
    EXPECT_EQ(Label("Label_Version")->text(), QStringLiteral("Version: 2.2"));
    EXPECT_EQ(Label("Label_Date")->text(), QStringLiteral("Date: 2024-09-02"));
    EXPECT_EQ(Label("Label_Author")->text(), GetMaker().Name);
    EXPECT_EQ(Label("Label_Email")->text(), GetMaker().Email);
    // The address is shown without any slash, although the one that is opened ends in one.
    EXPECT_FALSE(Label("Label_Website")->text().contains(QLatin1Char('/')));
    EXPECT_EQ(m_form.windowTitle(), QStringLiteral("About"));
}

// Built with the main window but rarely opened, the window reads its emblem when it is
// first shown.
TEST_F(FormAboutTest, EmblemIsReadWhenTheWindowIsFirstShown) {
    // A null pixmap shows that building the window did not read the image.
    EXPECT_TRUE(Label("Image_Icon")->pixmap().isNull());
    m_form.show();
    EXPECT_EQ(Label("Image_Icon")->pixmap().size(), QSize(64, 64)) << "the emblem is compiled in";
}

TEST_F(FormAboutTest, RightClickOnTheHeaderCopiesTheVersionLine) {
    m_form.show();
    // A known text makes it visible that the left click copies nothing, which an empty clipboard
    // would show less clearly.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    auto* header = m_form.findChild<QWidget*>(QStringLiteral("Panel_Header"));
    // The point lies 5 pixels in from the right and top edges of the header, and the event is sent
    // straight to the header.
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(header->width() - 5, 5));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    QTest::mouseClick(header, Qt::RightButton, {}, QPoint(header->width() - 5, 5));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Brindle 2.2 (2024-09-02)"));
}

// A click goes to whatever is under the pointer: beside the version line's text that
// must be the header's background.
TEST_F(FormAboutTest, RightClickBesideTheVersionTextCopiesTheLine) {
    m_form.show();
    QApplication::clipboard()->setText(QStringLiteral("before"));
    auto* header = m_form.findChild<QWidget*>(QStringLiteral("Panel_Header"));
    const QLabel* version = Label("Label_Version");
    // The point is 20 pixels past the end of the drawn text, at the label's middle height: with
    // the label at 80 and a text 90 wide, x is 190.
    const QPoint beside(version->geometry().left() +
                            version->fontMetrics().horizontalAdvance(version->text()) + 20,
                        version->geometry().center().y());
    // Past the header's edge the click would test nothing, so the window must be wide enough for
    // the point.
    ASSERT_LT(beside.x(), header->width());
    // childAt returns null where no child covers the point, and the header itself is clicked then.
    // Otherwise the child gets the click, with the point converted to its own coordinates.
    QWidget* under = header->childAt(beside);
    QTest::mouseClick(under != nullptr ? under : header, Qt::RightButton, {},
                      under != nullptr ? under->mapFrom(header, beside) : beside);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Brindle 2.2 (2024-09-02)"));
}

TEST_F(FormAboutTest, LinksGoThroughShellOpenAndEscCloses) {
    m_form.show();
    QTest::mouseClick(Label("Label_Email"), Qt::LeftButton);
    QTest::mouseClick(Label("Label_Website"), Qt::LeftButton);
    // The list keeps the order of the clicks: first the mail address with its subject, then the
    // website with a slash added.
    EXPECT_EQ(m_dialogs.openedUrls, (QStringList{QStringLiteral("mailto:") + GetMaker().Email +
                                                     QStringLiteral("?subject=Brindle"),
                                                 GetMaker().Website + QLatin1Char('/')}));
    QTest::keyClick(&m_form, Qt::Key_Escape);
    EXPECT_FALSE(m_form.isVisible());
}

TEST_F(FormAboutTest, TabReachesEachLinkEnterOpensItAndCloseCloses) {
    m_form.show();
    QApplication::setActiveWindow(&m_form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_form));
    QPushButton* close = m_form.findChild<QDialogButtonBox*>(QStringLiteral("ButtonBox_Close"))
                             ->button(QDialogButtonBox::Close);
    ASSERT_NE(close, nullptr);
    // Starting from a known widget fixes what each press of Tab must reach.
    close->setFocus();
    QStringList reached;
    // Two presses reach the two links and the third comes back to the Close button, which has no
    // object name and so adds an empty string.
    for (int press = 0; press < 3; ++press) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        reached.append(focused != nullptr ? focused->objectName() : QString());
        // Return is tried on the mail link and Space on the website, so both keys are covered. The
        // Close button is not a label and gets neither, which keeps the window open for the checks
        // below.
        if (auto* link = qobject_cast<QLabel*>(focused)) {
            QTest::keyClick(link, link == Label("Label_Email") ? Qt::Key_Return : Qt::Key_Space);
        }
    }
    EXPECT_EQ(reached, (QStringList{QStringLiteral("Label_Email"), QStringLiteral("Label_Website"),
                                    QString()}));
    EXPECT_EQ(m_dialogs.openedUrls, (QStringList{GetSupportMailUrl(), GetWebsiteUrl()}));
    // The empty name in the list does not tell which widget it was, so the focus itself is
    // compared.
    EXPECT_EQ(QApplication::focusWidget(), close);
    close->click();
    EXPECT_FALSE(m_form.isVisible());
}

} // namespace
