// Where the main window places its controls: the parameters on two tabs above the
// number of passwords, the Generate button and the strength, with the password
// list beside them. Each parameter's control is made from its declaration where it
// is placed, so the placing order is also the keyboard's order.

#include "parameters/ParameterDeclarations.h"
#include "storage/uSettings.h"
#include "ui/platform/WindowTranslator.h"
#include "ui/widgets/NamedWidget.h"
#include "ui/widgets/OneLineLabel.h"
#include "ui/widgets/ParameterControls.h"
#include "ui/widgets/PasswordListEdit.h"
#include "ui/widgets/SiteNameCompleter.h"
#include "ui/widgets/StrengthLabel.h"
#include "ui/widgets/SymbolPresets.h"
#include "ui/windows/fMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

namespace {

using P = PasswordParameters;

// A box and the field it switches, side by side in one row of a form.
QWidget* SideBySide(QWidget* box, QWidget* field, QWidget* parent) {
    auto* widget = new QWidget(parent);
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    layout->addWidget(field, 1);
    return widget;
}

void RetainSizeWhenHidden(QWidget& widget) {
    QSizePolicy policy = widget.sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget.setSizePolicy(policy);
}

} // namespace

QWidget* TFormMain::CreateParametersColumn() {
    auto* column = MakeNamed<QWidget>("Panel_Parameters", this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    m_pageControl = MakeNamed<QTabWidget>("PageControl_Parameters", column);
    m_tabCharacters = CreateCharactersTab();
    m_tabWords = CreateWordsTab();
    m_pageControl->addTab(m_tabCharacters, QStringLiteral("Characters"));
    m_pageControl->addTab(m_tabWords, QStringLiteral("Words"));
    layout->addWidget(m_pageControl);

    auto* countRow = new QHBoxLayout;
    m_numberOfPasswords = m_controls->Make<QSpinBox>(&P::NumberOfPasswords, column);
    countRow->addWidget(m_controls->LabelOf(&P::NumberOfPasswords));
    countRow->addWidget(m_numberOfPasswords);
    countRow->addStretch();
    layout->addLayout(countRow);

    m_generate = MakeNamed<QPushButton>("BB_Generate", column);
    layout->addWidget(m_generate);
    m_strength = new StrengthLabel(column);
    layout->addWidget(m_strength);
    // Parameters that do less than they seem to, said where the strength shows it.
    // One line, kept while empty: the hints come and go without moving the controls.
    m_hints = MakeNamed<OneLineLabel>("Label_Hints", column);
    RetainSizeWhenHidden(*m_hints);
    MarkAsData(*m_hints);
    layout->addWidget(m_hints);
    layout->addStretch();
    return column;
}

QWidget* TFormMain::CreateCharactersTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabSheet_Characters"));
    auto* form = new QFormLayout(tab);
    ParameterControls& controls = *m_controls;
    const auto labelled = [&](const ParameterField& field) {
        QWidget* control = controls.Make(field, tab);
        form->addRow(controls.LabelOf(field), control);
    };
    // A box that switches a text, labelled by the text's label.
    const auto switched = [&](const ParameterField& box, const ParameterField& text) {
        QWidget* boxControl = controls.Make(box, tab);
        QWidget* textControl = controls.Make(text, tab);
        form->addRow(controls.LabelOf(text), SideBySide(boxControl, textControl, tab));
    };

    labelled(&P::PasswordLength);
    labelled(&P::UseLowerLetters);
    labelled(&P::UseUpperLetters);
    labelled(&P::UseDigits);
    labelled(&P::DoubleDigitProbability);
    labelled(&P::NoSimilarChars);
    switched(&P::UseCustomChars, &P::CustomChars);
    // Owned by the field it serves.
    new SymbolPresetsMenu(*qobject_cast<QLineEdit*>(controls.Control(&P::CustomChars)));
    switched(&P::UseExcludeChars, &P::ExcludeChars);
    // The count follows the box's "at least" sign, so the row reads as one phrase.
    {
        QWidget* box = controls.Make(&P::UseEveryClass, tab);
        auto* count = controls.Make<QSpinBox>(&P::EveryClassCount, tab);
        auto* row = new QWidget(tab);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->addWidget(box);
        rowLayout->addWidget(count);
        rowLayout->addStretch();
        form->addRow(controls.LabelOf(&P::UseEveryClass), row);
    }
    switched(&P::UseCustomFormat, &P::CustomFormat);
    labelled(&P::PasswordRules);
    OfferSiteNames(*qobject_cast<QLineEdit*>(controls.Control(&P::PasswordRules)));
    // What the rules mean for the passwords, or why they cannot be met, as they are typed.
    // A form gives a hidden row's room to the others: the line is held in a box of its own.
    auto* rulesRow = new QWidget(tab);
    auto* rulesLayout = new QVBoxLayout(rulesRow);
    rulesLayout->setContentsMargins(0, 0, 0, 0);
    m_rulesState = MakeNamed<OneLineLabel>("Label_RulesState", rulesRow);
    RetainSizeWhenHidden(*m_rulesState);
    MarkAsData(*m_rulesState);
    rulesLayout->addWidget(m_rulesState);
    form->addRow(rulesRow);

    auto* format = controls.Make<QComboBox>(&P::CustomFormat, tab);
    format->addItems(
        {QStringLiteral("4-*-4"), QStringLiteral("2-*-*-2"), QStringLiteral("{8-4-4-4-12}")});
    format->setCurrentIndex(-1);
    return tab;
}

QWidget* TFormMain::CreateWordsTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabSheet_Words"));
    auto* layout = new QVBoxLayout(tab);
    auto* form = new QFormLayout;
    ParameterControls& controls = *m_controls;
    for (const ParameterField field :
         {ParameterField(&P::NumberOfWords), ParameterField(&P::WordDelimiter)}) {
        QWidget* control = controls.Make(field, tab);
        form->addRow(controls.LabelOf(field), control);
    }
    layout->addLayout(form);

    // The list and the case take the whole width under their labels.
    m_wordListName = controls.Make<QComboBox>(&P::WordListName, tab);
    auto* selectFile = MakeNamed<QToolButton>("SpeedButton_SelectWordListFile", tab);
    selectFile->setToolTip(QStringLiteral("Choose a word list file."));
    // The application's style reads the picture when the button is first drawn.
    selectFile->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    connect(selectFile, &QToolButton::clicked, this,
            &TFormMain::SpeedButton_SelectWordListFileClick);
    layout->addWidget(controls.LabelOf(&P::WordListName));
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(m_wordListName, 1);
    listRow->addWidget(selectFile);
    layout->addLayout(listRow);

    QWidget* wordCase = controls.Make(&P::WordCase, tab);
    layout->addWidget(controls.LabelOf(&P::WordCase));
    layout->addWidget(wordCase);
    layout->addWidget(controls.Make(&P::AddRandomDigitAndSymbol, tab));
    layout->addStretch();
    return tab;
}

QWidget* TFormMain::CreatePasswordList(QWidget* parent) {
    auto* passwords = MakeNamed<PasswordListEdit>("Memo_Passwords", parent);
    connect(passwords, &PasswordListEdit::Copied, this, &TFormMain::PasswordsCopied);
    passwords->setLineWrapMode(QPlainTextEdit::NoWrap);
    passwords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    passwords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(passwords, &PasswordListEdit::Zoomed, this,
            [this](int points) { m_settings.PasswordListZoom = points; });
    // Room for a pass phrase of five of the shipped lists' longest words (nine
    // characters), four delimiters and the added digit and symbol, at the normal text
    // size: the phrase reads whole at the minimum width.
    constexpr int kPhraseCharacters = 5 * 9 + 4 + 2;
    passwords->setMinimumWidth(
        passwords->fontMetrics().horizontalAdvance(QString(kPhraseCharacters, QLatin1Char('W'))) +
        2 * qCeil(passwords->document()->documentMargin()) + passwords->cursorWidth() +
        passwords->verticalScrollBar()->sizeHint().width() + 2 * passwords->frameWidth());
    // Passwords read left to right in every language.
    passwords->setLayoutDirection(Qt::LeftToRight);
    m_passwords = passwords;
    return passwords;
}
