// The main window's menus: File, Actions, Language and Help, their actions and
// shortcuts, and what the Help and Language menus do.

#include "clipboard/qt/ClipboardClearer.h"
#include "command/uConfig.h"
#include "storage/uSettings.h"
#include "text/Trim.h"
#include "ui/keyboard/AccessKeys.h"
#include "ui/look/BidiIsolation.h"
#include "ui/look/DeferredIcon.h"
#include "ui/platform/DialogService.h"
#include "ui/platform/ShellOpen.h"
#include "ui/widgets/FixedCheckMark.h"
#include "ui/widgets/NamedWidget.h"
#include "ui/widgets/PasswordListEdit.h"
#include "ui/windows/CommandLineHelpDialog.h"
#include "ui/windows/fAbout.h"
#include "ui/windows/fMain.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

// Builds the main window's menu bar and routes each command to the code that runs it. The window's
// constructor calls CreateActionsAndMenu once. That call makes the actions, each named and most of
// them also added to the window itself, then places them in menus and connects them. Help commands
// open a page, a file or a dialog, while the Language menu stays empty until it is first opened
// and then gets its rows from m_languages. Picking a language only stores its code in m_settings
// and asks for a restart, so the running window keeps its current texts.
QAction* TFormMain::CreateAction(const char* name, const QString& caption,
                                 const QKeySequence& shortcut) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    addAction(action); // shortcuts work whether or not a menu shows the action
    return action;
}

// Needs m_generate, m_passwords and m_clipboardClearer to exist already, because the connections
// below use them; the constructor creates them before this call. It also has to run before
// TranslateWindow, so that the captions set here in English are in place when the window is
// translated.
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
    QAction* fitToStrength =
        CreateAction("ActionFitToStrength", QStringLiteral("Fit to strength\u2026"), {});
    QAction* showQrCode = CreateAction("ActionShowQrCode", QStringLiteral("Show as QR code"), {});
    m_actionClearClipboard =
        CreateAction("ActionClearClipboard", QStringLiteral("Clear clipboard now"), {});
    QAction* random = CreateAction("ActionRandomCase", QStringLiteral("Convert to random case"),
                                   QKeySequence(Qt::CTRL | Qt::Key_R));
    QAction* website = CreateAction("ActionWebsite", QStringLiteral("Website (online)"), {});
    QAction* forum = CreateAction("ActionForum", QStringLiteral("Forum (online)"), {});
    // Made without CreateAction, so it has no shortcut and is not added to the window: only its
    // menu item triggers it. MI_CommandLineHelpClick later finds it by this object name, so the
    // two strings must stay the same.
    auto* commandLine =
        MakeNamed<QAction>("MI_CommandLineHelp", QStringLiteral("Command Line Use"), this);
    QAction* history = CreateAction("ActionVersionHistory", QStringLiteral("Version History"), {});
    QAction* about =
        CreateAction("ActionAbout", QStringLiteral("About"), QKeySequence(Qt::SHIFT | Qt::Key_F1));
    // None of the menus below takes this action. Ctrl+A works because CreateAction added it to the
    // window.
    m_actionSelectAll = CreateAction("ActionSelectAll", QStringLiteral("Select All"),
                                     QKeySequence(Qt::CTRL | Qt::Key_A));

    menuBar()->setObjectName(QStringLiteral("MainMenu"));
    // Appends a menu to the bar, so the order of the calls is the order the user sees.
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
    actions->addAction(fitToStrength);
    actions->addSeparator();
    actions->addActions({unique, upper, lower, random});
    actions->addSeparator();
    actions->addActions({showQrCode, m_actionClearClipboard});
    // Adds its own menu to the bar, so calling it here puts Profiles between Actions and Language.
    CreateProfilesMenu();
    m_languageMenu = menu("MI_Language", QStringLiteral("Language"));
    // The signal comes just before the menu appears, so the rows are there in time for the first
    // opening and start-up does not pay for them.
    connect(m_languageMenu, &QMenu::aboutToShow, this, &TFormMain::PopulateLanguageMenu);
    QMenu* help = menu("MI_Help", QStringLiteral("Help"));
    help->addActions({website, forum});
    help->addSeparator();
    help->addAction(commandLine);
    help->addSeparator();
    help->addActions({history, about});

    // This is the caption before translation; the constructor copies it again after
    // TranslateWindow.
    m_generate->setText(m_actionGenerate->text());
    // The button triggers the action instead of calling the handler, so a click, F5 and the menu
    // item share one path, and disabling the action would stop all three.
    connect(m_generate, &QPushButton::clicked, m_actionGenerate, &QAction::trigger);
    connect(m_actionGenerate, &QAction::triggered, this, &TFormMain::ActionGenerateExecute);
    connect(settings, &QAction::triggered, this, &TFormMain::ActionSettingsExecute);
    // Goes through closeEvent, which writes the controls back to the settings.
    connect(close, &QAction::triggered, this, &QWidget::close);
    connect(save, &QAction::triggered, this, &TFormMain::ActionSavePasswordsExecute);
    connect(unique, &QAction::triggered, this, &TFormMain::ActionCheckUniquenessExecute);
    connect(upper, &QAction::triggered, this, &TFormMain::ActionUpperCaseExecute);
    connect(lower, &QAction::triggered, this, &TFormMain::ActionLowerCaseExecute);
    connect(random, &QAction::triggered, this, &TFormMain::ActionRandomCaseExecute);
    connect(fitToStrength, &QAction::triggered, this, &TFormMain::ActionFitToStrengthExecute);
    // The caret is read when the action fires, so the code shows the password the caret is on at
    // that moment.
    connect(showQrCode, &QAction::triggered, this,
            [this] { ShowQrCode(m_passwords->PasswordAtCaret()); });
    connect(m_passwords, &PasswordListEdit::QrCodeAsked, this, &TFormMain::ShowQrCode);
    connect(m_actionClearClipboard, &QAction::triggered, m_clipboardClearer,
            &ClipboardClearer::ClearNow);
    connect(m_actionSelectAll, &QAction::triggered, this, &TFormMain::ActionSelectAllExecute);
    // The application object outlives the window, and destroying the controls moves the focus. The
    // destructor therefore cuts this connection first.
    connect(qApp, &QApplication::focusChanged, this, &TFormMain::ActionSelectAllUpdate);
    // The signal reports only later focus changes, so the starting state is set by hand.
    ActionSelectAllUpdate();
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

// FormAbout creates the window on first use and returns the same one afterwards. If it is already
// open, show changes nothing, and the next two calls bring it to the front.
void TFormMain::ActionAboutExecute() {
    TFormAbout& about = FormAbout();
    about.show();
    about.raise();
    about.activateWindow();
}

void TFormMain::MI_CommandLineHelpClick() {
    // Titled as the menu item that opened it, in the window's language.
    const auto* item = findChild<QAction*>(QStringLiteral("MI_CommandLineHelp"));
    // iconText gives the caption without its access key mark, so "&Command Line Use" becomes
    // "Command Line Use" in the title.
    CommandLineHelpDialog dialog(HelpOfAllCommands(), item->iconText(), this);
    m_dialogs.Execute(dialog);
}

void TFormMain::PopulateLanguageMenu() {
    if (!m_languageMenu->isEmpty()) { // filled when first opened: the languages stay
        return;
    }
    m_languages.ScanIfAsked();
    using Kind = LanguageMenuRow::Kind;
    for (const LanguageMenuRow& row : m_languages.MenuRows(true)) {
        if (row.RowKind == Kind::Separator) {
            m_languageMenu->addSeparator();
            continue;
        }
        // Fixed English captions and each language's own name: none of them may be
        // reordered by a right-to-left menu ("?How to translate").
        QAction* action = m_languageMenu->addAction(MarkedWhenRightToLeft(row.Caption));
        // Leaves the loop early, so this row gets no check mark, no flag and no language to
        // select.
        if (row.RowKind == Kind::HowToTranslate) {
            connect(action, &QAction::triggered, this, &TFormMain::HowToTranslate);
            continue;
        }
        // The mark shows the language in effect until the next start; a click does not move it.
        if (row.Checked) {
            ShowFixedCheckMark(*action);
        }
        if (!row.FlagFile.isEmpty()) { // a file that is there, read when the menu opens
            // The lambda holds its own copy of the path, since it may run after this loop has
            // moved on.
            action->setIcon(DeferredIcon([flag = row.FlagFile] { return QIcon(flag); }));
        }
        const QString code = row.Code;
        connect(action, &QAction::triggered, this, [this, code] { LanguageSelected(code); });
    }
    // Runs after the loop because keys are assigned across the whole menu, once its captions are
    // known.
    AssignAccessKeysInMenu(*m_languageMenu);
}

// Compares with the stored choice, not the language on screen. With "de" running and stored,
// picking "fr" stores it and shows the message, picking "fr" again does nothing, and picking "de"
// stores that and shows the message once more.
void TFormMain::LanguageSelected(const QString& languageCode) {
    if (languageCode == m_settings.LanguageCode) {
        return;
    }
    m_settings.LanguageCode = languageCode;
    QString message = QStringLiteral(
        "You have selected a different language.\r\n\r\nPlease restart the application.\r\n");
    TLanguageInfo info;
    // A code that is not found still stays stored; the message just leaves out the language and
    // its translators.
    if (m_languages.FindByCode(languageCode, info)) {
        message += QStringLiteral("\r\nLanguage: ") + TLanguages::DisplayName(info);
        if (!info.Translators.isEmpty()) {
            message += QStringLiteral("\r\nTranslators: ") + info.Translators;
        }
    }
    // Without the language lines the message ends in a line break, which the trim removes.
    m_dialogs.ShowInformation(this, TrimControlsAndBlanks(message));
}

void TFormMain::HowToTranslate() {
    ShellOpen(GetMaker().Website + QStringLiteral("/wiki/Localization"), m_dialogs, this);
}
