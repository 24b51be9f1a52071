#pragma once
// The dialog service of the running program: Qt's message boxes, file dialogs and desktop services.

#include "TDialogService.h"

class TQtDialogService final : public TDialogService {
public:
    void ShowInformation(QWidget* parent, const QString& text) override;
    void ShowWarning(QWidget* parent, const QString& text) override;
    void ShowError(QWidget* parent, const QString& text) override;
    QString AskSaveFileName(QWidget* parent, const QString& folder, const QString& filter,
                            const QString& defaultSuffix) override;
    QString AskOpenFileName(QWidget* parent, const QString& folder, const QString& filter) override;
    bool OpenUrl(const QString& target) override;
    int Execute(QDialog& dialog) override;
};
