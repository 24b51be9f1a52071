#pragma once
// "Command Line Use": the commands and options in two columns, each option in the
// fixed-pitch font and isolated left to right, its description beside it in the
// language's direction, so that a right-to-left language keeps both in order. The
// texts can be selected and copied.

#include <QDialog>

class CommandLineHelpDialog final : public QDialog {
    Q_OBJECT
public:
    // help: the text of --help; title: the window's title.
    CommandLineHelpDialog(const QString& help, const QString& title, QWidget* parent);
};
