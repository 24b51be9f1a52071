#pragma once
// Opens a web address, a "mailto:" link or a file with the user's default
// application, and tells the user when the platform refuses.

#include <QString>

class QWidget;
class DialogService;

// True when the platform accepted the request; otherwise a warning names the
// target exactly as passed and the result is false.
bool ShellOpen(const QString& target, DialogService& dialogs, QWidget* parent);
