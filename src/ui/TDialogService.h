#pragma once
// Every modal box, file dialog and link the windows open goes through this one
// service, so that tests can answer them without anything blocking.

#include <QString>

class QDialog;
class QWidget;

class TDialogService {
public:
    virtual ~TDialogService() = default;

    virtual void ShowInformation(QWidget* parent, const QString& text) = 0;
    virtual void ShowWarning(QWidget* parent, const QString& text) = 0;
    virtual void ShowError(QWidget* parent, const QString& text) = 0;
    // The chosen file name, or empty when the user cancelled. Filters are written
    // "Name (mask)|mask|Name (mask)|mask", the first entry selected.
    virtual QString AskSaveFileName(QWidget* parent, const QString& folder, const QString& filter,
                                    const QString& defaultSuffix) = 0;
    virtual QString AskOpenFileName(QWidget* parent, const QString& folder,
                                    const QString& filter) = 0;
    // Opens a web address, a "mailto:" link or a file; false when the platform refuses.
    virtual bool OpenUrl(const QString& target) = 0;
    // Shows a modal dialog and returns its result (QDialog::Accepted or Rejected).
    virtual int Execute(QDialog& dialog) = 0;
};
