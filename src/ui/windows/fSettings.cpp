/*
 * Builds a small modal dialog over a settings object it holds by reference, so that object must
 * outlive the dialog. The constructor makes the controls but leaves them without stored values;
 * those are read when the dialog is shown. Edits stay in the controls until Save copies them back,
 * and Cancel or Esc closes without touching the settings.
 */
#include "ui/windows/fSettings.h"

#include "i18n/ResourceStrings.h"
#include "storage/uSettings.h"
#include "ui/keyboard/AccessKeys.h"
#include "ui/platform/DialogFlags.h"
#include "ui/platform/WindowTranslator.h"
#include "ui/widgets/ClampingSpinBox.h"
#include "ui/widgets/NamedWidget.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFormSettings::TFormSettings(TSettings& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    setObjectName(QStringLiteral("TFormSettings"));
    setWindowTitle(QStringLiteral("Settings"));
    setModal(true);
    setWindowFlags(kDialogFlags);

    auto* group = MakeNamed<QGroupBox>("GroupBox_General", this);
    m_rememberLocation =
        new QCheckBox(QStringLiteral("Remember location of the main window"), group);
    m_rememberLocation->setObjectName(QStringLiteral("CheckBox_RememberLocationMainWindow"));
    m_clipboardClearSeconds = MakeNamed<ClampingSpinBox>("SpinEdit_ClipboardClearSeconds", group);
    // The range comes before any value is set, since a spin box forces values into its current
    // range. Qt shows the special text below at the minimum, so it stands for 0 only while Min is
    // 0.
    m_clipboardClearSeconds->setRange(kClipboardClearSecondsRange.Min,
                                      kClipboardClearSecondsRange.Max);
    m_clipboardClearSeconds->setToolTip(QStringLiteral("0: never"));
    // 0 reads as a word, every other number with its unit.
    m_clipboardClearSeconds->setSpecialValueText(ResourceText(rsClipboardClearNever));
    m_clipboardClearSeconds->setSuffix(ResourceText(rsSecondsUnit));
    auto* clearLabel =
        MakeNamed<QLabel>("Label_ClipboardClearSeconds",
                          QStringLiteral("Clear the clipboard after N seconds"), group);
    // The buddy lets an access key in the label's caption move the focus to the spin box, which
    // has no caption.
    clearLabel->setBuddy(m_clipboardClearSeconds);
    auto* clearRow = new QHBoxLayout;
    clearRow->addWidget(clearLabel);
    clearRow->addWidget(m_clipboardClearSeconds);
    clearRow->addStretch();
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_rememberLocation);
    groupLayout->addLayout(clearRow);

    auto* save = MakeNamed<QPushButton>("BB_Save", QStringLiteral("Save"), this);
    save->setDefault(true);
    auto* cancel = MakeNamed<QPushButton>("BB_Cancel", QStringLiteral("Cancel"), this);
    connect(save, &QPushButton::clicked, this, &TFormSettings::BB_SaveClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject); // Esc rejects too

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch();
    layout->addLayout(buttons);

    resize(346, 132);
    // Holds the dialog at its layout's size hint, so longer translated captions widen it and the
    // user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    TranslateWindow(*this);
    AssignAccessKeys(*this); // after translation: the keys come from the captions
}

// Refilling here drops edits left in the controls by an earlier cancelled showing.
void TFormSettings::showEvent(QShowEvent* event) {
    m_rememberLocation->setChecked(m_settings.LocationTracker->Remember());
    m_clipboardClearSeconds->setValue(m_settings.ClipboardClearSeconds);
    QDialog::showEvent(event);
}

// Changes the settings object in memory, then closes with the accepted result.
void TFormSettings::BB_SaveClick() {
    m_settings.LocationTracker->SetRemember(m_rememberLocation->isChecked());
    m_settings.ClipboardClearSeconds = m_clipboardClearSeconds->value();
    accept();
}
