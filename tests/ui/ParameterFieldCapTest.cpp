// The window's text fields hold what the settings and the options hold, and no more.

#include "MainWindowFixture.h"
#include "parameters/ParameterDeclarations.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

class ParameterFieldCapTest : public MainWindowFixture {
protected:
    // The line edit a text parameter is typed into, whether alone or in a list.
    QLineEdit* FieldOf(const ParameterDeclaration& declaration) {
        QWidget* control = Form().findChild<QWidget*>(QLatin1String(declaration.Control.Name));
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            return list->lineEdit();
        }
        return qobject_cast<QLineEdit*>(control);
    }
};

TEST_F(ParameterFieldCapTest, EveryTextFieldTakesItsDeclaredCap) {
    int fields = 0;
    for (const ParameterDeclaration& declaration : ParameterDeclarations()) {
        if (declaration.Control.Kind != ControlKind::LineEdit &&
            declaration.Control.Kind != ControlKind::EditableList) {
            continue;
        }
        QLineEdit* field = FieldOf(declaration);
        ASSERT_NE(field, nullptr) << declaration.Control.Name;
        EXPECT_EQ(field->maxLength(), declaration.MaximalLength) << declaration.Control.Name;
        ++fields;
    }
    EXPECT_EQ(fields, 6);
}

// A stored value at the cap is shown whole, and typing on adds nothing to it.
TEST_F(ParameterFieldCapTest, AStoredTextAtTheCapIsShownWholeAndTypingStopsThere) {
    const QString rules = QStringLiteral("required: [") +
                          QString(kMaximalTextLength - 13, QLatin1Char('a')) + QStringLiteral("];");
    ASSERT_EQ(rules.size(), kMaximalTextLength);
    m_settings.PasswordRules = rules;
    auto* field = Find<QLineEdit>("Edit_PasswordRules");
    EXPECT_EQ(field->text(), rules);
    field->setFocus();
    field->end(false);
    QTest::keyClick(field, Qt::Key_B);
    EXPECT_EQ(field->text(), rules);
}

} // namespace
