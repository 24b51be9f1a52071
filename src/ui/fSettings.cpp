/*
 * A modal dialog with one check box that edits the location tracker's remember flag. Each showing
 * loads the box from the tracker, and only Save writes it back, so Cancel and Esc leave the
 * tracker as it was.
 */
#include "fSettings.h"

#include "storage/uSettings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFormSettings::TFormSettings(TSettings& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    setObjectName(QStringLiteral("TFormSettings"));
    setWindowTitle(QStringLiteral("Settings"));
    setModal(true);

    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("GroupBox_General"));
    m_rememberLocation =
        new QCheckBox(QStringLiteral("Remember location of the main window"), group);
    m_rememberLocation->setObjectName(QStringLiteral("CheckBox_RememberLocationMainWindow"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_rememberLocation);

    auto* save = new QPushButton(QStringLiteral("Save"), this);
    save->setObjectName(QStringLiteral("BB_Save"));
    save->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("BB_Cancel"));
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
    // The dialog is held at the layout's size hint, so it cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormSettings::showEvent(QShowEvent* event) {
    // Read on each showing, not in the constructor, so a tick dropped by Cancel does not reappear
    // when the same dialog opens again.
    m_rememberLocation->setChecked(m_settings.LocationTracker->Remember());
    QDialog::showEvent(event);
}

void TFormSettings::BB_SaveClick() {
    // Stored before accept() ends the dialog, so code that runs on acceptance finds the new value.
    m_settings.LocationTracker->SetRemember(m_rememberLocation->isChecked());
    accept();
}
