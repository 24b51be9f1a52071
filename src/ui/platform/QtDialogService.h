/*
 * Answers each question with a modal dialog built for that one call, and keeps no state between
 * calls.
 */
#pragma once
// The dialog service of the running program: Qt's message boxes, file dialogs and desktop services.

#include "ui/platform/DialogService.h"

class QtDialogService final : public DialogService {
public:
    void ShowInformation(QWidget* parent, const QString& text) override;
    void ShowWarning(QWidget* parent, const QString& text) override;
    void ShowError(QWidget* parent, const QString& text) override;
    // An empty startPath leaves the starting folder to Qt.
    QString AskSaveFileName(QWidget* parent, const QString& startPath, const FileFilters& filters,
                            const QString& defaultSuffix) override;
    QString AskOpenFileName(QWidget* parent, const QString& startPath,
                            const FileFilters& filters) override;
    std::optional<QString> AskText(QWidget* parent, const QString& prompt,
                                   const QString& text) override;
    // The list cannot be edited and starts on its first item.
    std::optional<QString> AskItem(QWidget* parent, const QString& prompt,
                                   const QStringList& items) override;
    std::optional<int> AskNumber(QWidget* parent, const QString& prompt, int value, int minimum,
                                 int maximum) override;
    // No is the default button, so pressing Enter straight away changes nothing.
    bool AskYesNo(QWidget* parent, const QString& question) override;
    // Relative and local targets must exist before the desktop is asked; other addresses go to it
    // directly.
    bool OpenUrl(const QString& target) override;
    int Execute(QDialog& dialog) override;
};
