/*
 * Lays out help text as a scrolling grid of selectable labels above an OK button. HelpRowsOf
 * splits the text into rows: a row with a usage fills two columns, one without spans both.
 * Descriptions pass through WithOptionsMarked and usages through IsolatedLeftToRight before they
 * reach a label.
 */
#include "ui/windows/CommandLineHelpDialog.h"

#include "command/uConfig.h"
#include "ui/look/BidiIsolation.h"
#include "ui/platform/DialogFlags.h"
#include "ui/widgets/NamedWidget.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel* SelectableLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = MakeNamed<QLabel>(name, text, parent);
    // Without this, QLabel guesses the format and could read angle brackets in the help as markup.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    return label;
}

// An option named inside a text ("as in --length 20") keeps its order within a
// right-to-left sentence.
QString WithOptionsMarked(QString text) {
    // Matches the option and a value joined by an equals sign: "--length" from "--length 20", but
    // the whole of "--type=a|b". The marks are put around the \1 placeholder once, and the
    // replacement fills in each match.
    static const QRegularExpression option(
        QStringLiteral("(--[A-Za-z][A-Za-z-]*(?:=[A-Za-z0-9|]*)?)"));
    return text.replace(option, MarkedLeftToRight(QStringLiteral("\\1")));
}

} // namespace

CommandLineHelpDialog::CommandLineHelpDialog(const QString& help, const QString& title,
                                             QWidget* parent)
    : QDialog(parent, kDialogFlags) {
    setObjectName(QStringLiteral("TFormCommandLineHelp"));
    setWindowTitle(title);

    auto* page = new QWidget;
    auto* rows = new QGridLayout(page);
    // Spare width goes to the descriptions; the usages keep the width they need.
    rows->setColumnStretch(1, 1);
    rows->setHorizontalSpacing(16);
    QFont fixedPitch = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixedPitch.setPointSizeF(font().pointSizeF());
    int row = 0;
    for (const HelpRow& line : HelpRowsOf(help)) {
        if (line.Usage.isEmpty()) {
            // A heading or a note across both columns; an empty line as a gap.
            QLabel* text =
                SelectableLabel("Label_HelpText", WithOptionsMarked(line.Description), page);
            text->setWordWrap(true);
            rows->addWidget(text, row++, 0, 1, 2);
            continue;
        }
        QLabel* usage = SelectableLabel("Label_HelpUsage", IsolatedLeftToRight(line.Usage), page);
        usage->setFont(fixedPitch);
        QLabel* description =
            SelectableLabel("Label_HelpDescription", WithOptionsMarked(line.Description), page);
        description->setWordWrap(true);
        rows->addWidget(usage, row, 0);
        // The row advances only here, after both cells are placed, so usage and description share
        // it.
        rows->addWidget(description, row++, 1);
    }
    // Here row is one past the last one used; this empty row takes the spare height and keeps the
    // others together at the top.
    rows->setRowStretch(row, 1);

    auto* scroll = MakeNamed<QScrollArea>("ScrollBox_Help", this);
    scroll->setWidget(page);
    // The page follows the width of the view, so descriptions wrap to it and no horizontal scroll
    // bar is needed for them.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAccessibleName(title);
    auto* buttons = MakeNamed<QDialogButtonBox>("ButtonBox_Ok", this);
    buttons->setStandardButtons(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);
    resize(760, 560);
}
