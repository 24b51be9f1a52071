#include "ui/fSettings.h"

#include "storage/uSettings.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class FormSettingsTest : public testing::Test {
protected:
    FormSettingsTest() : m_form(m_settings, nullptr) { m_settings.ResetDefaults(); }

    QCheckBox* Remember() {
        return m_form.findChild<QCheckBox*>(QStringLiteral("CheckBox_RememberLocationMainWindow"));
    }

    TSettings m_settings;
    TFormSettings m_form;
};

TEST_F(FormSettingsTest, EnterSavesTheTickedBox) {
    m_form.show();
    EXPECT_FALSE(Remember()->isChecked());
    Remember()->setChecked(true);
    QTest::keyClick(&m_form, Qt::Key_Return);
    EXPECT_EQ(m_form.result(), QDialog::Accepted);
    EXPECT_TRUE(m_settings.LocationTracker->Remember());
    EXPECT_EQ(Remember()->text(), QStringLiteral("Remember location of the main window"));
}

TEST_F(FormSettingsTest, CancelAndEscapeKeepTheFlagAndTheBoxIsRefilledOnShowing) {
    m_form.show();
    Remember()->setChecked(true);
    m_form.findChild<QPushButton*>(QStringLiteral("BB_Cancel"))->click();
    EXPECT_FALSE(m_settings.LocationTracker->Remember());

    m_form.show();
    EXPECT_FALSE(Remember()->isChecked()) << "the box shows the stored flag again";
    Remember()->setChecked(true);
    QTest::keyClick(&m_form, Qt::Key_Escape);
    EXPECT_EQ(m_form.result(), QDialog::Rejected);
    EXPECT_FALSE(m_settings.LocationTracker->Remember());

    m_settings.LocationTracker->SetRemember(true);
    m_form.show();
    EXPECT_TRUE(Remember()->isChecked());
}

} // namespace
