/*
 * Builds the main window, moves the password parameters between its controls and the settings, and
 * shows the generated batch. The constructor makes the controls, has them translated and lets
 * FormCreate bind them to parameters and load the saved values. From then on a change in a bound
 * control leads to UpdateStrength, and generating reads the controls afresh; both work on a copy,
 * and m_settings takes the values over when the window closes. Object names tie the tables at the
 * top to the controls, so a renamed control has to be renamed there too.
 */
#include "ui/fMain.h"

#include "command/uConfig.h"
#include "generator/PasswordBatch.h"
#include "generator/PasswordStrength.h"
#include "generator/ufunctions.h"
#include "i18n/ResourceStrings.h"
#include "random/SecureRandom.h"
#include "storage/PasswordFile.h"
#include "storage/uSettings.h"
#include "text/Trim.h"
#include "ui/ClampingSpinBox.h"
#include "ui/Clipboard.h"
#include "ui/DialogService.h"
#include "ui/FixedCheckMark.h"
#include "ui/KeyboardAccess.h"
#include "ui/NamedWidget.h"
#include "ui/QtTrackedWindow.h"
#include "ui/Resources.h"
#include "ui/ShellOpen.h"
#include "ui/WindowTranslator.h"
#include "ui/fAbout.h"
#include "ui/fSettings.h"
#include "wordlists/WordLists.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSizePolicy>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace {

// The size at the start. The height is also the least height, while the least width is worked out
// in FormCreate from the translated controls.
constexpr int kDesignedWidth = 600;
constexpr int kDesignedHeight = 389;

// Both ends of the range are allowed values.
QSpinBox* MakeSpinBox(const char* name, const IntRange& range, QWidget* parent) {
    auto* spin = MakeNamed<ClampingSpinBox>(name, parent);
    spin->setRange(range.Min, range.Max);
    return spin;
}

// The password list, telling each text it hands out (to the clipboard or a drag).
class PasswordListEdit final : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    // Empty until the window sets it, so it is tested before each call.
    std::function<void(const QString&)> TextHandedOut;

protected:
    // Qt asks for this data when the selection is copied, cut or dragged, so one override covers
    // them all. The text is reported before the data reaches its target. The data is only read
    // here; ownership passes on to the caller as the base class defines it.
    QMimeData* createMimeDataFromSelection() const override {
        QMimeData* data = QPlainTextEdit::createMimeDataFromSelection();
        if (data != nullptr && TextHandedOut) {
            TextHandedOut(data->text());
        }
        return data;
    }
};

// Shows the busy cursor for as long as it lives, also when an error escapes.
class BusyCursor final {
public:
    // Qt keeps override cursors on a stack, so each one set needs exactly one restore. That is why
    // the class cannot be copied: a copy would restore a second time.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Each label and the fields it names: the first is its buddy, all take its text as
// their accessible name.
struct LabelledFields {
    const char* label;
    // The order counts: TieLabelsToFields takes the first name as the buddy, and NameControls goes
    // through them all. The list must not be empty.
    std::initializer_list<const char*> fields;
};
// For a row with a check box and a field, the field stands first. "Label_UseCustomChars" thus
// leads to Edit_CustomChars, while CB_UseCustomChars, which has no caption of its own, still gets
// the label's text as its accessible name.
constexpr LabelledFields kLabelledFields[]{
    {"Label_NumberOfPasswords", {"SpinEdit_NumberOfPasswords"}},
    {"Label_PasswordLength", {"SpinEdit_PasswordLength"}},
    {"Label_UseLowerLetters", {"CB_UseLowerLetters"}},
    {"Label_UseUpperLetters", {"CB_UseUpperLetters"}},
    {"Label_UseDigits", {"CB_UseDigits"}},
    {"Label_DoubleDigitProbability", {"CB_DoubleDigitProbability"}},
    {"Label_NoSimilarChars", {"CB_NoSimilarChars"}},
    {"Label_UseCustomChars", {"Edit_CustomChars", "CB_UseCustomChars"}},
    {"Label_UseExcludeChars", {"Edit_ExcludeChars", "CB_UseExcludeChars"}},
    {"Label_UseCustomFormat", {"CB_CustomFormat", "CB_UseCustomFormat"}},
    {"Label_NumWords", {"SpinEdit_NumWords"}},
    {"Label_WordDelimiter", {"Edit_WordDelimiter"}},
    {"Label_WordListName", {"ComboBox_WordListName"}},
    {"Label_WordCase", {"ComboBox_WordCase"}},
};
// Controls whose own caption names them.
constexpr const char* kCaptionedControls[]{"CB_UseEveryClass", "CheckBox_AddRandomDigitAndSymbol",
                                           "BB_Generate"};

// A sample of characters reads left to right in every language. Isolated as
// left-to-right text (LRI ... PDI), it keeps its order inside a right-to-left window,
// where Qt draws a caption in the application's direction whatever the widget's.
QString IsolatedLeftToRight(const QString& text) {
    return QChar(0x2066) + text + QChar(0x2069);
}

// A caption such as "&Use digits:" becomes "Use digits:", since the mark is meant for drawing and
// not for being read aloud.
QString WithoutAccessKeys(QString caption) {
    return caption.remove(QLatin1Char('&'));
}

// Makes each label the buddy of its field.
void TieLabelsToFields(QWidget& window) {
    for (const LabelledFields& entry : kLabelledFields) {
        auto* label = window.findChild<QLabel*>(QLatin1String(entry.label));
        auto* field = window.findChild<QWidget*>(QLatin1String(*entry.fields.begin()));
        // A name that finds no control is passed over silently, so a misspelt entry shows only as
        // a label without a buddy.
        if (label != nullptr && field != nullptr) {
            label->setBuddy(field);
        }
    }
}

// The accessible names, from the translated captions and labels.
void NameControls(QWidget& window, QWidget& passwordList) {
    // Runs at the end of the constructor, when the labels hold their translated text. Called
    // earlier, it would give the controls the English names, as the text is copied once and does
    // not follow the label.
    for (const LabelledFields& entry : kLabelledFields) {
        const auto* label = window.findChild<QLabel*>(QLatin1String(entry.label));
        for (const char* name : entry.fields) {
            auto* field = window.findChild<QWidget*>(QLatin1String(name));
            if (label != nullptr && field != nullptr) {
                field->setAccessibleName(WithoutAccessKeys(label->text()));
            }
        }
    }
    for (const char* name : kCaptionedControls) {
        if (auto* button = window.findChild<QAbstractButton*>(QLatin1String(name))) {
            button->setAccessibleName(WithoutAccessKeys(button->text()));
        }
    }
    // The list has neither a label nor a caption, so its name comes from the resource strings.
    passwordList.setAccessibleName(ResourceText(rsPasswordListName));
}

// What each parameter control does, shown as its tooltip (translated with the window).
struct ControlHint {
    const char* control;
    const char* hint;
};
constexpr ControlHint kControlHints[]{
    {"SpinEdit_PasswordLength", "How many characters each password has."},
    {"SpinEdit_NumberOfPasswords", "How many passwords are generated at once."},
    {"CB_UseLowerLetters", "Use the lower-case letters a to z."},
    {"CB_UseUpperLetters", "Use the upper-case letters A to Z."},
    {"CB_UseDigits", "Use the digits 0 to 9."},
    {"CB_DoubleDigitProbability", "Make each digit twice as likely as it would otherwise be."},
    {"CB_NoSimilarChars", "Leave out characters that are easily confused: 1, i, I, l, 0, o and O."},
    {"Edit_CustomChars", "Further characters to use, as typed here."},
    {"Edit_ExcludeChars", "Characters that never appear in a password, whatever kind they are."},
    {"CB_UseEveryClass", "Each password holds at least one character of every selected kind."},
    {"CB_CustomFormat",
     "A pattern for each password: a number is a group of that many characters, * shares out the "
     "characters that are left, and every other character, braces included, is kept as typed. "
     "Example: {4-4-4} gives {abcd-efgh-ijkl}; 2-*-2 puts two characters at each end and the rest "
     "between the hyphens."},
    {"SpinEdit_NumWords", "How many words each pass phrase has."},
    {"Edit_WordDelimiter", "The text put between the words."},
    {"ComboBox_WordListName", "A list from the Words folder, or the name of a word list file."},
    {"SpeedButton_SelectWordListFile", "Choose a word list file."},
    {"ComboBox_WordCase", "How the letters of each word are written."},
    {"CheckBox_AddRandomDigitAndSymbol",
     "Put one random digit and one random symbol into each pass phrase."},
    {"CB_UseCustomChars", "Also use the custom characters typed beside."},
    {"CB_UseExcludeChars", "Leave out the characters typed beside."},
    {"CB_UseCustomFormat", "Arrange each password by the pattern chosen beside."},
};

// Has to run before TranslateWindow: the hints are set in English here and are translated together
// with the other texts of the window.
void ExplainControls(QWidget& window) {
    for (const ControlHint& entry : kControlHints) {
        if (auto* control = window.findChild<QWidget*>(QLatin1String(entry.control))) {
            control->setToolTip(QString::fromUtf8(entry.hint));
        }
    }
}

// Strength colours readable on light and dark palettes alike.
QColor StrengthColour(StrengthQuality quality) {
    // A value outside the four cases leaves the switch and gives an invalid colour; StrengthWord
    // gives an empty text in the same case.
    switch (quality) {
    case StrengthQuality::Poor:
        return QColor(0xE5, 0x39, 0x35);
    case StrengthQuality::Weak:
        return QColor(0xE0, 0x86, 0x00);
    case StrengthQuality::Good:
        return QColor(0x43, 0xA0, 0x47);
    case StrengthQuality::Excellent:
        return QColor(0x1E, 0x88, 0xE5);
    }
    return {};
}

QString StrengthWord(StrengthQuality quality) {
    switch (quality) {
    case StrengthQuality::Poor:
        return ResourceText(rsStrengthPoor);
    case StrengthQuality::Weak:
        return ResourceText(rsStrengthWeak);
    case StrengthQuality::Good:
        return ResourceText(rsStrengthGood);
    case StrengthQuality::Excellent:
        return ResourceText(rsStrengthExcellent);
    }
    return {};
}

} // namespace

// The order of the steps matters. Controls and actions come first, because TranslateWindow can
// change only what exists. FormCreate follows the translation, since it measures the translated
// captions for the least width. The labels are tied to their fields before InstallKeyboardAccess,
// so that a label's key has a field to lead to, and NameControls comes last.
TFormMain::TFormMain(TSettings& settings, DialogService& dialogs, RandomSourceProvider randomSource,
                     TLanguages& languages)
    : m_settings(settings), m_dialogs(dialogs), m_languages(languages),
      m_randomSource(std::move(randomSource)) {
    setObjectName(QStringLiteral("TFormMain"));
    setWindowTitle(QStringLiteral("Brindle"));
    setWindowIcon(AppIcon());

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    m_parametersColumn = CreateParametersColumn();
    layout->addWidget(m_parametersColumn);
    auto* passwords = MakeNamed<PasswordListEdit>("Memo_Passwords", central);
    // PasswordsCopied needs m_clipboardClearer, which is made further down; that is in time, as
    // nothing is copied before the constructor has returned.
    passwords->TextHandedOut = [this](const QString& text) { PasswordsCopied(text); };
    m_passwords = passwords;
    m_passwords->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_passwords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_passwords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont monospace(QStringLiteral("Courier New"));
    // Where the named family is not installed, the hint makes Qt choose another font of fixed
    // width.
    monospace.setStyleHint(QFont::Monospace);
    monospace.setFixedPitch(true);
    monospace.setPixelSize(13);
    m_passwords->setFont(monospace);
    // Room for a pass phrase of a few words beside the parameters at the minimum width.
    m_passwords->setMinimumWidth(
        QFontMetrics(monospace).horizontalAdvance(QString(20, QLatin1Char('W'))) +
        m_passwords->verticalScrollBar()->sizeHint().width() + 2 * m_passwords->frameWidth());
    layout->addWidget(m_passwords, 1);
    setCentralWidget(central);
    // Passwords read left to right in every language.
    m_passwords->setLayoutDirection(Qt::LeftToRight);
    CreateActionsAndMenu();
    m_formSettings = new TFormSettings(m_settings, this);
    m_clipboardClearer = new ClipboardClearer(this);
    m_formAbout = new TFormAbout(m_dialogs, this);
    ExplainControls(*this);
    TranslateWindow(*this);
    // CreateActionsAndMenu gave the button the English caption; it is fetched again now that the
    // action has been translated.
    m_generate->setText(m_actionGenerate->text()); // the button shows its action's caption
    // The marks are added after the translation, so the captions are looked up without them.
    for (QAbstractButton* sample : {m_useLowerLetters, m_useUpperLetters, m_useDigits,
                                    m_doubleDigitProbability, m_noSimilarChars}) {
        sample->setText(IsolatedLeftToRight(sample->text()));
    }

    // Tab order: the tabs, the number of passwords, the Generate button, the list.
    setTabOrder(m_pageControl, m_numberOfPasswords);
    setTabOrder(m_numberOfPasswords, m_generate);
    setTabOrder(m_generate, m_passwords);

    resize(kDesignedWidth, kDesignedHeight);
    // Centres the window on the part of the screen that no task bar covers. On a free area of 1920
    // by 1040 at the origin the centre is (959, 519); a window of 600 by 389 has its own at (299,
    // 194), so it moves to (660, 325). Without a screen it stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    FormCreate();
    // Comes after FormCreate and before the keyboard access, which relies on the buddies set here.
    TieLabelsToFields(*this);
    InstallKeyboardAccess(*this); // after translation: access keys come from the captions
    NameControls(*this, *m_passwords);
}

// The child controls are destroyed by the base class, after this body and after the window's own
// members, so a focus change at that point would reach an object already half gone. The tracker is
// released here because m_trackedWindow, which it points to, is destroyed right after this body.
TFormMain::~TFormMain() {
    // Destroying the controls moves the focus: nothing here may answer that any more.
    disconnect(qApp, nullptr, this, nullptr);
    // The tracker belongs to the settings, which outlive this window.
    m_settings.LocationTracker->SetForm(nullptr);
}

// Makes everything left of the password list: the two tabs, the number of passwords, the button
// and the strength. What applies to both generator types stands below the tabs, so it stays in
// view whichever tab is open.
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
    countRow->addWidget(MakeNamed<QLabel>("Label_NumberOfPasswords",
                                          QStringLiteral("Number of passwords:"), column));
    m_numberOfPasswords =
        MakeSpinBox("SpinEdit_NumberOfPasswords", kNumberOfPasswordsRange, column);
    countRow->addWidget(m_numberOfPasswords);
    countRow->addStretch();
    layout->addLayout(countRow);

    // Made without a caption, because the action that supplies it does not exist yet.
    m_generate = MakeNamed<QPushButton>("BB_Generate", column);
    layout->addWidget(m_generate);
    m_strength = MakeNamed<QLabel>("Label_Strength", QString(), column);
    m_strength->setAlignment(Qt::AlignCenter);
    // A long text wraps within the column rather than widening it.
    m_strength->setWordWrap(true);
    m_strength->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    MarkAsData(*m_strength);
    layout->addWidget(m_strength);
    layout->addStretch();
    return column;
}

QWidget* TFormMain::CreateCharactersTab() {
    // Made without a parent: addTab hands it to the tab widget, which owns it from then on.
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabSheet_Characters"));
    auto* form = new QFormLayout(tab);

    m_passwordLength = MakeSpinBox("SpinEdit_PasswordLength", kPasswordLengthRange, tab);
    m_useLowerLetters =
        MakeNamed<QCheckBox>("CB_UseLowerLetters", QStringLiteral(" abcdef..."), tab);
    m_useUpperLetters =
        MakeNamed<QCheckBox>("CB_UseUpperLetters", QStringLiteral(" ABCDEF..."), tab);
    m_useDigits = MakeNamed<QCheckBox>("CB_UseDigits", QStringLiteral(" 1234567890"), tab);
    m_doubleDigitProbability =
        MakeNamed<QCheckBox>("CB_DoubleDigitProbability", QStringLiteral(" 11223344..."), tab);
    m_noSimilarChars =
        MakeNamed<QCheckBox>("CB_NoSimilarChars", QStringLiteral(" 1, i, I, l, 0, o, O"), tab);
    // No caption: the row's label stands for it, and kLabelledFields gives the box that label's
    // text as its accessible name.
    m_useCustomChars = MakeNamed<QCheckBox>("CB_UseCustomChars", QString(), tab);
    m_customChars = MakeNamed<QLineEdit>("Edit_CustomChars", tab);
    // Qt cuts a line edit at 32,767 characters, and the cut text would be saved.
    m_customChars->setMaxLength(std::numeric_limits<int>::max());
    m_useExcludeChars = MakeNamed<QCheckBox>("CB_UseExcludeChars", QString(), tab);
    m_excludeChars = MakeNamed<QLineEdit>("Edit_ExcludeChars", tab);
    m_excludeChars->setMaxLength(std::numeric_limits<int>::max());
    m_useEveryClass = MakeNamed<QCheckBox>(
        "CB_UseEveryClass", QStringLiteral("Use every selected kind at least once"), tab);
    m_useCustomFormat = MakeNamed<QCheckBox>("CB_UseCustomFormat", QString(), tab);
    m_customFormat = MakeNamed<QComboBox>("CB_CustomFormat", tab);
    m_customFormat->setEditable(true);
    m_customFormat->addItems(
        {QStringLiteral("4-*-4"), QStringLiteral("2-*-*-2"), QStringLiteral("{8-4-4-4-12}")});
    // Adding items to an empty box selects the first one. Without this line "4-*-4" would stand in
    // the field as if it had been chosen.
    m_customFormat->setCurrentIndex(-1);
    // Pressing Enter on a typed format uses it without adding it to the list.
    m_customFormat->setInsertPolicy(QComboBox::NoInsert);
    // The line edit exists only once the box has been made editable, so this cannot move above
    // setEditable.
    m_customFormat->lineEdit()->setMaxLength(std::numeric_limits<int>::max());

    // Puts a check box and its field into one cell of the form; the stretch of 1 gives the spare
    // width to the second widget.
    const auto row = [tab](QWidget* first, QWidget* second) {
        auto* widget = new QWidget(tab);
        auto* layout = new QHBoxLayout(widget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(first);
        layout->addWidget(second, 1);
        return widget;
    };
    form->addRow(MakeNamed<QLabel>("Label_PasswordLength", QStringLiteral("Password length:"), tab),
                 m_passwordLength);
    form->addRow(
        MakeNamed<QLabel>("Label_UseLowerLetters", QStringLiteral("Use lower letters:"), tab),
        m_useLowerLetters);
    form->addRow(
        MakeNamed<QLabel>("Label_UseUpperLetters", QStringLiteral("Use upper letters:"), tab),
        m_useUpperLetters);
    form->addRow(MakeNamed<QLabel>("Label_UseDigits", QStringLiteral("Use digits:"), tab),
                 m_useDigits);
    form->addRow(MakeNamed<QLabel>("Label_DoubleDigitProbability",
                                   QStringLiteral("Double probability of digits:"), tab),
                 m_doubleDigitProbability);
    form->addRow(
        MakeNamed<QLabel>("Label_NoSimilarChars", QStringLiteral("No similar characters:"), tab),
        m_noSimilarChars);
    form->addRow(
        MakeNamed<QLabel>("Label_UseCustomChars", QStringLiteral("Use custom characters:"), tab),
        row(m_useCustomChars, m_customChars));
    form->addRow(
        MakeNamed<QLabel>("Label_UseExcludeChars", QStringLiteral("Exclude characters"), tab),
        row(m_useExcludeChars, m_excludeChars));
    form->addRow(m_useEveryClass);
    form->addRow(
        MakeNamed<QLabel>("Label_UseCustomFormat", QStringLiteral("Use custom format:"), tab),
        row(m_useCustomFormat, m_customFormat));

    // Connected here, before BindControls connects the same signal to UpdateStrength. Qt calls
    // slots in the order of connection, so the check box already agrees with the text when the
    // strength is worked out.
    connect(m_customChars, &QLineEdit::textChanged, this, &TFormMain::Edit_CustomCharsChange);
    connect(m_excludeChars, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_useExcludeChars->setChecked(!text.isEmpty()); });
    connect(m_customFormat, &QComboBox::currentTextChanged, this,
            &TFormMain::CB_CustomFormatChange);
    return tab;
}

QWidget* TFormMain::CreateWordsTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabSheet_Words"));
    auto* layout = new QVBoxLayout(tab);
    auto* form = new QFormLayout;
    m_numWords = MakeSpinBox("SpinEdit_NumWords", kNumberOfWordsRange, tab);
    m_wordDelimiter = MakeNamed<QLineEdit>("Edit_WordDelimiter", tab);
    form->addRow(MakeNamed<QLabel>("Label_NumWords", QStringLiteral("Number of words:"), tab),
                 m_numWords);
    form->addRow(MakeNamed<QLabel>("Label_WordDelimiter", QStringLiteral("Word delimiter:"), tab),
                 m_wordDelimiter);
    layout->addLayout(form);

    layout->addWidget(MakeNamed<QLabel>("Label_WordListName", QStringLiteral("Word list:"), tab));
    m_wordListName = MakeNamed<QComboBox>("ComboBox_WordListName", tab);
    // Editable, so that the path of a word list outside the listed ones can be entered as well.
    m_wordListName->setEditable(true);
    m_wordListName->setInsertPolicy(QComboBox::NoInsert);
    m_selectWordListFile = MakeNamed<QToolButton>("SpeedButton_SelectWordListFile", tab);
    m_selectWordListFile->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(m_wordListName, 1);
    listRow->addWidget(m_selectWordListFile);
    layout->addLayout(listRow);

    layout->addWidget(MakeNamed<QLabel>("Label_WordCase", QStringLiteral("Word case:"), tab));
    // Stays empty until FormCreate adds the entries.
    m_wordCase = MakeNamed<QComboBox>("ComboBox_WordCase", tab);
    layout->addWidget(m_wordCase);
    m_addRandomDigitAndSymbol = MakeNamed<QCheckBox>(
        "CheckBox_AddRandomDigitAndSymbol", QStringLiteral("Add random digit and symbol"), tab);
    layout->addWidget(m_addRandomDigitAndSymbol);
    layout->addStretch();
    return tab;
}

// Makes an action that the window owns. An empty key sequence means no shortcut.
QAction* TFormMain::CreateAction(const char* name, const QString& caption,
                                 const QKeySequence& shortcut) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    addAction(action); // shortcuts work whether or not a menu shows the action
    return action;
}

void TFormMain::CreateActionsAndMenu() {
    QAction* save = CreateAction("ActionSavePasswords", QStringLiteral("Save passwords"),
                                 QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction* settings = CreateAction("ActionSettings", QStringLiteral("Settings"), {});
    QAction* close =
        CreateAction("ActionClose", QStringLiteral("Close"), QKeySequence(Qt::ALT | Qt::Key_F4));
    m_actionGenerate = CreateAction("ActionGenerate", QStringLiteral("Generate passwords"),
                                    QKeySequence(Qt::Key_F5));
    QAction* unique = CreateAction("ActionCheckUniqueness", QStringLiteral("Check uniqueness"), {});
    QAction* upper = CreateAction("ActionUpperCase", QStringLiteral("Convert to upper case"),
                                  QKeySequence(Qt::CTRL | Qt::Key_U));
    QAction* lower = CreateAction("ActionLowerCase", QStringLiteral("Convert to lower case"),
                                  QKeySequence(Qt::CTRL | Qt::Key_L));
    QAction* random = CreateAction("ActionRandomCase", QStringLiteral("Convert to random case"),
                                   QKeySequence(Qt::CTRL | Qt::Key_R));
    QAction* website = CreateAction("ActionWebsite", QStringLiteral("Website (online)"), {});
    QAction* forum = CreateAction("ActionForum", QStringLiteral("Forum (online)"), {});
    auto* commandLine =
        MakeNamed<QAction>("MI_CommandLineHelp", QStringLiteral("Command Line Use"), this);
    QAction* history = CreateAction("ActionVersionHistory", QStringLiteral("Version History"), {});
    QAction* about =
        CreateAction("ActionAbout", QStringLiteral("About"), QKeySequence(Qt::SHIFT | Qt::Key_F1));
    // In no menu: it is reached by its shortcut, which works because CreateAction adds each action
    // to the window itself.
    m_actionSelectAll = CreateAction("ActionSelectAll", QStringLiteral("Select All"),
                                     QKeySequence(Qt::CTRL | Qt::Key_A));

    menuBar()->setObjectName(QStringLiteral("MainMenu"));
    const auto menu = [this](const char* name, const QString& caption) {
        QMenu* created = menuBar()->addMenu(caption);
        created->setObjectName(QLatin1String(name));
        return created;
    };
    QMenu* file = menu("MI_File", QStringLiteral("File"));
    file->addActions({save});
    file->addSeparator();
    file->addAction(settings);
    file->addSeparator();
    file->addAction(close);
    QMenu* actions = menu("MI_Actions", QStringLiteral("Actions"));
    actions->addAction(m_actionGenerate);
    actions->addSeparator();
    actions->addActions({unique, upper, lower, random});
    // Left empty here and filled by PopulateLanguageMenu from FormCreate. As that happens after
    // TranslateWindow, the captions of its rows are not sent through the window's translation.
    m_languageMenu = menu("MI_Language", QStringLiteral("Language"));
    QMenu* help = menu("MI_Help", QStringLiteral("Help"));
    help->addActions({website, forum});
    help->addSeparator();
    help->addAction(commandLine);
    help->addSeparator();
    help->addActions({history, about});

    m_generate->setText(m_actionGenerate->text());
    // The button triggers the action instead of calling the handler, so the button, the menu entry
    // and F5 take the same path.
    connect(m_generate, &QPushButton::clicked, m_actionGenerate, &QAction::trigger);
    connect(m_actionGenerate, &QAction::triggered, this, &TFormMain::ActionGenerateExecute);
    connect(settings, &QAction::triggered, this, &TFormMain::ActionSettingsExecute);
    connect(close, &QAction::triggered, this, &QWidget::close);
    connect(save, &QAction::triggered, this, &TFormMain::ActionSavePasswordsExecute);
    connect(unique, &QAction::triggered, this, &TFormMain::ActionCheckUniquenessExecute);
    connect(upper, &QAction::triggered, this, &TFormMain::ActionUpperCaseExecute);
    connect(lower, &QAction::triggered, this, &TFormMain::ActionLowerCaseExecute);
    connect(random, &QAction::triggered, this, &TFormMain::ActionRandomCaseExecute);
    connect(m_actionSelectAll, &QAction::triggered, this, &TFormMain::ActionSelectAllExecute);
    // Runs on each change of focus within the application; the direct call on the next line sets
    // the state before the first change. The sender is the application, which outlives the window,
    // so the destructor has to cut this connection.
    connect(qApp, &QApplication::focusChanged, this, &TFormMain::ActionSelectAllUpdate);
    ActionSelectAllUpdate();
    connect(m_selectWordListFile, &QToolButton::clicked, this,
            &TFormMain::SpeedButton_SelectWordListFileClick);
    connect(website, &QAction::triggered, this,
            [this] { ShellOpen(GetWebsiteUrl(), m_dialogs, this); });
    connect(forum, &QAction::triggered, this,
            [this] { ShellOpen(GetForumUrl(), m_dialogs, this); });
    // The bare name, taken from the current folder as the platform resolves it.
    connect(history, &QAction::triggered, this,
            [this] { ShellOpen(QStringLiteral("History.txt"), m_dialogs, this); });
    connect(commandLine, &QAction::triggered, this, &TFormMain::MI_CommandLineHelpClick);
    connect(about, &QAction::triggered, this, &TFormMain::ActionAboutExecute);
}

// Fills the lists first, then binds the controls, then loads the settings. Loading goes through
// the bindings, so before BindControls it would do nothing, and a word case can be selected only
// once its entry is in the box.
void TFormMain::FormCreate() {
    setMinimumHeight(kDesignedHeight);
    FillWordCaseList(m_wordCaseItems);
    for (const NamedValue& item : std::as_const(m_wordCaseItems)) {
        // The entries are added in the order of m_wordCaseItems, and that order must be kept: the
        // binding of the word case turns a position in the box into a position in that list and
        // back.
        m_wordCase->addItem(item.Name, item.Value);
    }
    // The tab that stays open when the settings hold a type SetGeneratorType does not know.
    SetGeneratorType(gtCharacters);
    QStringList names;
    ListWordLists(names);
    // With names to add, the first one is selected and its text shown; SettingsToControls replaces
    // it with the saved name.
    m_wordListName->addItems(names);
    m_wordListName->lineEdit()->setPlaceholderText(
        names.isEmpty() ? ResourceText(rsNoWordListsFound)
                        : FormatResourceText(rsWordListsFound, {names.join(QStringLiteral(", "))}));
    // The tracker gets a bare pointer, so the window keeps the object alive and the destructor
    // takes the pointer back.
    m_trackedWindow = std::make_unique<QtTrackedWindow>(*this);
    m_settings.LocationTracker->SetForm(m_trackedWindow.get());
    BindControls();
    SettingsToControls();
    PopulateLanguageMenu();
    // The controls signal only real changes. If the settings match what the controls already show,
    // loading them triggers nothing, so the strength is worked out once here in any case.
    UpdateStrength();
    // Narrowed until the translated parameters just fit beside a narrow list, but no
    // further; the parameters keep their width and the list takes what the window gains.
    m_parametersColumn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // Taken from the layout after the column's size has been fixed, so the translated captions
    // count in full. A language with longer labels gets a wider least width.
    setMinimumWidth(centralWidget()->layout()->minimumSize().width());
}

void TFormMain::SettingsToControls() {
    ParametersToControls(m_settings);
}

void TFormMain::ControlsToSettings() {
    // The cast limits the assignment to the PasswordParameters part of the settings; the rest of
    // the object keeps its values.
    static_cast<PasswordParameters&>(m_settings) = ControlsToParameters();
}

void TFormMain::ParametersToControls(const PasswordParameters& parameters) {
    // Two rounds, texts first, because showing a text also sets its check box. With custom
    // characters "#+" saved but switched off, the first round fills the field and thereby ticks
    // the box, and the second puts the saved "off" back. In the reverse order, the saved choice
    // would be lost. The rounds make this independent of the order in which the bindings were
    // added.
    for (const bool texts : {true, false}) {
        for (const ControlBinding& binding : m_bindings) {
            if (binding.IsText == texts) {
                binding.Show(parameters);
            }
        }
    }
}

// Each binding pairs a Show, from parameter to control, with a Read, from control to parameter,
// and each control also reports its changes to UpdateStrength. A new parameter with a control
// needs one entry here to be loaded, stored, generated from and counted in the strength.
void TFormMain::BindControls() {
    using P = PasswordParameters;
    m_bindings.push_back({[this](const P& p) { SetGeneratorType(p.GeneratorType); },
                          [this](P& p) { p.GeneratorType = GetGeneratorType(); }});
    connect(m_pageControl, &QTabWidget::currentChanged, this, &TFormMain::UpdateStrength);
    Bind(&P::PasswordLength, m_passwordLength);
    Bind(&P::NumberOfPasswords, m_numberOfPasswords);
    Bind(&P::UseLowerLetters, m_useLowerLetters);
    Bind(&P::UseUpperLetters, m_useUpperLetters);
    Bind(&P::UseDigits, m_useDigits);
    Bind(&P::DoubleDigitProbability, m_doubleDigitProbability);
    Bind(&P::NoSimilarChars, m_noSimilarChars);
    Bind(&P::CustomChars, m_customChars);
    Bind(&P::UseCustomChars, m_useCustomChars);
    Bind(&P::ExcludeChars, m_excludeChars);
    Bind(&P::UseExcludeChars, m_useExcludeChars);
    Bind(&P::UseEveryClass, m_useEveryClass);
    Bind(&P::CustomFormat, m_customFormat);
    Bind(&P::UseCustomFormat, m_useCustomFormat);
    Bind(&P::WordListName, m_wordListName);
    Bind(&P::NumberOfWords, m_numWords);
    Bind(&P::WordDelimiter, m_wordDelimiter);
    // Written out because the box holds positions while the parameter holds a word case;
    // m_wordCaseItems translates between the two.
    m_bindings.push_back({[this](const P& p) {
                              m_wordCase->setCurrentIndex(
                                  static_cast<int>(IndexOfWordCase(m_wordCaseItems, p.WordCase)));
                          },
                          [this](P& p) {
                              p.WordCase =
                                  GetWordCaseAt(m_wordCaseItems, m_wordCase->currentIndex());
                          }});
    connect(m_wordCase, &QComboBox::currentIndexChanged, this, &TFormMain::UpdateStrength);
    Bind(&P::AddRandomDigitAndSymbol, m_addRandomDigitAndSymbol);
}

// The lambdas copy the member pointer and the control's pointer, so they stay valid after this
// call. A spin box moves a value outside its range to the nearest end, and reading then returns
// that end, not the value the settings held.
void TFormMain::Bind(int PasswordParameters::*field, QSpinBox* control) {
    m_bindings.push_back({[=](const PasswordParameters& p) { control->setValue(p.*field); },
                          [=](PasswordParameters& p) { p.*field = control->value(); }});
    connect(control, &QSpinBox::valueChanged, this, &TFormMain::UpdateStrength);
}

// The signal toggled also comes when the program sets the box, so a box ticked because text was
// typed updates the strength as well.
void TFormMain::Bind(bool PasswordParameters::*field, QCheckBox* control) {
    m_bindings.push_back({[=](const PasswordParameters& p) { control->setChecked(p.*field); },
                          [=](PasswordParameters& p) { p.*field = control->isChecked(); }});
    connect(control, &QCheckBox::toggled, this, &TFormMain::UpdateStrength);
}

// Texts are taken exactly as they stand, blanks included.
void TFormMain::Bind(QString PasswordParameters::*field, QLineEdit* control) {
    // The closing true marks the binding as a text, which ParametersToControls shows in its first
    // round.
    m_bindings.push_back({[=](const PasswordParameters& p) { control->setText(p.*field); },
                          [=](PasswordParameters& p) { p.*field = control->text(); }, true});
    connect(control, &QLineEdit::textChanged, this, &TFormMain::UpdateStrength);
}

void TFormMain::Bind(QString PasswordParameters::*field, QComboBox* control) {
    // Sets the text, not an entry, so a saved value that is not in the list is shown too. Reading
    // takes the visible text for the same reason.
    m_bindings.push_back({[=](const PasswordParameters& p) { control->setEditText(p.*field); },
                          [=](PasswordParameters& p) { p.*field = control->currentText(); }, true});
    connect(control, &QComboBox::currentTextChanged, this, &TFormMain::UpdateStrength);
}

// Derived from the open tab, so the type is not stored a second time. The result is 0 when neither
// tab is current.
int TFormMain::GetGeneratorType() const {
    if (m_pageControl->currentWidget() == m_tabCharacters) {
        return gtCharacters;
    }
    if (m_pageControl->currentWidget() == m_tabWords) {
        return gtWords;
    }
    return 0;
}

// Any other value leaves the open tab as it is. A change of tab is signalled and so leads to
// UpdateStrength.
void TFormMain::SetGeneratorType(int generatorType) {
    if (generatorType == gtCharacters) {
        m_pageControl->setCurrentWidget(m_tabCharacters);
    } else if (generatorType == gtWords) {
        m_pageControl->setCurrentWidget(m_tabWords);
    }
}

PasswordParameters TFormMain::ControlsToParameters() const {
    // What no control of this window shows (the clipboard's time) stays as the settings hold it.
    PasswordParameters parameters = m_settings;
    // Each Read overwrites its own field of the copy. m_settings is not touched, which lets this
    // run on every keystroke.
    for (const ControlBinding& binding : m_bindings) {
        binding.Read(parameters);
    }
    return parameters;
}

void TFormMain::GeneratePasswords() {
    // Ends with this function. When an error escapes, the normal cursor is back before
    // ActionGenerateExecute shows its message.
    const BusyCursor busy;
    // The list receives the whole batch as one text: one layout pass, not one per line.
    // A refused request throws before the list is touched, so it keeps what it had.
    m_passwords->setPlainText(
        QString::fromUtf8(GeneratePasswordBatch(ControlsToParameters(), m_randomSource())));
}

// Errors have to be caught here, because an exception must not pass through Qt's signal handling.
// After a failure the list still shows the batch from before.
void TFormMain::ActionGenerateExecute() {
    try {
        GeneratePasswords();
    } catch (const UserError& error) {
        m_dialogs.ShowWarning(this, error.Message()); // a condition the user can correct
    } catch (const std::exception& error) {
        m_dialogs.ShowError(this, QString::fromUtf8(error.what()));
    }
}

void TFormMain::ActionSettingsExecute() {
    // The dialog is made once, in the constructor, and shown again each time. It is modal, so the
    // main window cannot be used until it closes.
    m_dialogs.Execute(*m_formSettings);
}

void TFormMain::Edit_CustomCharsChange() {
    // Any text counts, even a single blank: it ticks the box, and emptying the field clears it.
    // The box can still be changed by hand while the text stays.
    m_useCustomChars->setChecked(!m_customChars->text().isEmpty());
}

void TFormMain::PasswordsCopied(const QString& text) {
    // The time is read at each copy, so a new value in the settings applies from the next copy on.
    m_clipboardClearer->Watch(text, m_settings.ClipboardClearSeconds);
}

void TFormMain::CB_CustomFormatChange() {
    // Choosing one of the offered formats changes the text just as typing does, so it ticks the
    // box too.
    m_useCustomFormat->setChecked(!m_customFormat->currentText().isEmpty());
}

void TFormMain::closeEvent(QCloseEvent* event) {
    // Hands the state of the controls to the settings before the window goes; the controls must
    // still exist for this, so it cannot wait for the destructor.
    ControlsToSettings();
    event->accept();
}

void TFormMain::UpdateStrength() {
    const PasswordParameters parameters = ControlsToParameters();
    // Starts from the label's present palette, so just the text colour changes.
    QPalette palette = m_strength->palette();
    // Asked first: for parameters that allow no password, the bits are not worked out, and the
    // label shows its message in the colour of the lowest quality.
    if (!CanMakePasswords(parameters)) {
        m_strength->setText(ResourceText(rsStrengthNone));
        palette.setColor(QPalette::WindowText, StrengthColour(StrengthQuality::Poor));
    } else {
        // The quality is judged by the exact figure and only the shown number is rounded: 71.6
        // bits appear as 72 but are graded as 71.6. Close to a limit, the word can therefore be
        // that of the lower grade.
        const double bits = PasswordBits(parameters);
        const StrengthQuality quality = StrengthQualityOf(bits);
        m_strength->setText(FormatResourceText(
            rsStrengthCaption,
            {StrengthWord(quality),
             FormatResourceText(rsStrength, {QString::number(std::lround(bits))})}));
        palette.setColor(QPalette::WindowText, StrengthColour(quality));
    }
    m_strength->setPalette(palette);
}

void TFormMain::ActionAboutExecute() {
    // Not modal, unlike the settings: show returns at once, and the main window stays usable. The
    // same window is used again each time, so raise and activateWindow bring it forward when it is
    // already open behind another.
    m_formAbout->show();
    m_formAbout->raise();
    m_formAbout->activateWindow();
}

void TFormMain::MI_CommandLineHelpClick() {
    m_dialogs.ShowInformation(this, HelpOfAllCommands());
}

void TFormMain::PopulateLanguageMenu() {
    using Kind = LanguageMenuRow::Kind;
    // Runs once, from FormCreate. The rows arrive in the order of the menu, and a separator or the
    // translation entry is finished before the steps meant for languages.
    for (const LanguageMenuRow& row : m_languages.MenuRows(true)) {
        if (row.RowKind == Kind::Separator) {
            m_languageMenu->addSeparator();
            continue;
        }
        QAction* action = m_languageMenu->addAction(row.Caption);
        if (row.RowKind == Kind::HowToTranslate) {
            connect(action, &QAction::triggered, this, &TFormMain::HowToTranslate);
            continue;
        }
        // The mark shows the language in effect until the next start; a click does not move it.
        if (row.Checked) {
            ShowFixedCheckMark(*action);
        }
        if (!row.FlagFile.isEmpty()) {
            action->setIcon(QIcon(row.FlagFile));
        }
        // The row lives only as long as the loop, while the click comes later, so the lambda keeps
        // its own copy of the code.
        const QString code = row.Code;
        connect(action, &QAction::triggered, this, [this, code] { LanguageSelected(code); });
    }
}

void TFormMain::LanguageSelected(const QString& languageCode) {
    // Compared with the stored choice, which may already differ from the language on screen. With
    // "de" stored, a click on "fr" stores it and shows the message, a second click on "fr" does
    // nothing, and a click on "de" stores that again, with the message.
    if (languageCode == m_settings.LanguageCode) {
        return;
    }
    m_settings.LanguageCode = languageCode;
    QString message = QStringLiteral(
        "You have selected a different language.\r\n\r\nPlease restart the application.\r\n");
    TLanguageInfo info;
    // An unknown code is still stored; the message then just lacks the lines on the language and
    // its translators.
    if (m_languages.FindByCode(languageCode, info)) {
        message += QStringLiteral("\r\nLanguage: ") + TLanguages::DisplayName(info);
        if (!info.Translators.isEmpty()) {
            message += QStringLiteral("\r\nTranslators: ") + info.Translators;
        }
    }
    m_dialogs.ShowInformation(this, TrimControlsAndBlanks(message));
}

void TFormMain::HowToTranslate() {
    // The path brings its own leading slash and is joined to the website's address as it stands.
    ShellOpen(GetMaker().Website + QStringLiteral("/wiki/Localization"), m_dialogs, this);
}
