// The main window's commands on the finished password list: the uniqueness check,
// case conversion, saving, Select All and the word list file picker. None of them
// regenerates passwords; each acts on whatever the list holds at that moment.

#include "generator/ufunctions.h"
#include "i18n/ResourceStrings.h"
#include "qr/QrCode.h"
#include "storage/PasswordFile.h"
#include "storage/StorageLocations.h"
#include "storage/uSettings.h"
#include "text/UserError.h"
#include "ui/platform/DialogService.h"
#include "ui/platform/SaveStartFolder.h"
#include "ui/widgets/ElidedText.h"
#include "ui/widgets/ListEditing.h"
#include "ui/widgets/ParameterControls.h"
#include "ui/widgets/PasswordListEdit.h"
#include "ui/windows/QrCodeDialog.h"
#include "ui/windows/fMain.h"
#include "wordlists/WordLists.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

QStringList TFormMain::PasswordLines() const {
    // A text ending in a line break has as many lines as line breaks.
    QStringList lines = m_passwords->toPlainText().split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

void TFormMain::SetPasswordLines(const QStringList& lines) {
    const bool endsWithBreak = m_passwords->toPlainText().endsWith(QLatin1Char('\n'));
    // One edit for the whole list: one layout pass, one step to undo, the caret kept.
    ReplaceTextAsOneEdit(*m_passwords, lines.join(QLatin1Char('\n')) +
                                           (endsWithBreak ? QStringLiteral("\n") : QString()));
}

void TFormMain::ActionCheckUniquenessExecute() {
    // Long enough to recognise a password, short enough for any box.
    constexpr qsizetype kShownCharacters = 64;
    const QStringList lines = PasswordLines();
    QString duplicate;
    if (CheckUniqueLines(lines, true, duplicate)) {
        m_dialogs.ShowInformation(this, ResourceText(rsPasswordsAreUnique));
        return;
    }
    // The reported line is the last one with that text: shown selected behind the box.
    SelectLine(*m_passwords, static_cast<int>(lines.lastIndexOf(duplicate)));
    m_passwords->setFocus();
    m_dialogs.ShowWarning(this, ResourceText(rsFoundDuplicated) + QStringLiteral("\r\n\r\n") +
                                    ElidedLine(duplicate, kShownCharacters));
}

void TFormMain::ActionUpperCaseExecute() {
    QStringList lines = PasswordLines();
    LinesToUpperCase(lines);
    SetPasswordLines(lines);
}

void TFormMain::ActionLowerCaseExecute() {
    QStringList lines = PasswordLines();
    LinesToLowerCase(lines);
    SetPasswordLines(lines);
}

void TFormMain::ActionRandomCaseExecute() {
    try {
        QStringList lines = PasswordLines();
        LinesToRandomCase(lines, m_randomSource());
        SetPasswordLines(lines);
    } catch (const std::exception& error) {
        m_dialogs.ShowError(this, QString::fromUtf8(error.what()));
    }
}

void TFormMain::ActionSavePasswordsExecute() {
    const FileFilters filters{{ResourceText(rsFilterTextFiles), QStringLiteral("*.txt")},
                              {ResourceText(rsFilterAllFiles), QStringLiteral("*.*")}};
    if (m_savePath.isEmpty()) {
        m_savePath = SaveStartFolder(GetApplicationFolder(), GetUserDocumentsFolder());
    }
    const QString fileName =
        m_dialogs.AskSaveFileName(this, m_savePath, filters, QStringLiteral("txt"));
    if (fileName.isEmpty()) {
        return;
    }
    m_savePath = fileName;
    // The list's text unchanged, with the CR LF line breaks of the program's files.
    QString text = m_passwords->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    try {
        WritePasswordFile(fileName, text);
        const qsizetype count = text.isEmpty() ? 0 : text.count(QStringLiteral("\r\n")) + 1;
        ShowNotice(FormatResourceText(rsNoticePasswordsSaved,
                                      {QFileInfo(fileName).fileName(), QString::number(count)}));
    } catch (const FileWriteError& error) {
        m_dialogs.ShowError(this, error.Message());
    }
}

void TFormMain::ShowQrCode(const QString& password) {
    if (password.isEmpty()) {
        return;
    }
    try {
        QrCodeDialog dialog(QrCode::Of(password.toUtf8()),
                            QrCodeDialog::SecondsShown(m_settings.ClipboardClearSeconds), this);
        m_dialogs.Execute(dialog);
    } catch (const UserError& error) {
        m_dialogs.ShowError(this, error.Message());
    }
}

QWidget* TFormMain::FocusedEditField() const {
    QWidget* focused = focusWidget();
    if (focused != nullptr && focused == m_passwords) {
        return focused;
    }
    return m_controls->EditFieldOf(focused);
}

void TFormMain::ActionSelectAllUpdate() {
    m_actionSelectAll->setEnabled(FocusedEditField() != nullptr);
}

void TFormMain::ActionSelectAllExecute() {
    QWidget* field = FocusedEditField();
    if (auto* list = qobject_cast<QPlainTextEdit*>(field)) {
        list->selectAll();
    } else if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        edit->selectAll();
    } else if (auto* spin = qobject_cast<QSpinBox*>(field)) {
        spin->selectAll();
    }
}

void TFormMain::SpeedButton_SelectWordListFileClick() {
    if (m_openPath.isEmpty()) {
        m_openPath = GetWordListsFolder();
    }
    const FileFilters filters{{ResourceText(rsFilterWordList), QStringLiteral("*.wordlist")},
                              {ResourceText(rsFilterTextFiles), QStringLiteral("*.txt")},
                              {ResourceText(rsFilterAllFiles), QStringLiteral("*.*")}};
    const QString fileName = m_dialogs.AskOpenFileName(this, m_openPath, filters);
    if (!fileName.isEmpty()) {
        m_openPath = fileName;
        m_wordListName->setEditText(QDir::toNativeSeparators(fileName));
    }
}
