#pragma once
// The main window: the parameters on two tabs ("Characters" and "Words"), the
// number of passwords and the Generate button on the left, the editable password
// list on the right, the main menu above. It reads its controls into the core's
// parameters and hands them to the same function the command line uses.

#include "i18n/uLanguages.h"
#include "parameters/PasswordParameters.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QMenu;
class PasswordListEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class RandomSource;
class DialogService;
class TFormAbout;
class TFormSettings;
class QtTrackedWindow;
class TSettings;
class ClipboardClearer;
class ParameterControls;
class StrengthLabel;
class OneLineLabel;
class QLabel;

class TFormMain final : public QMainWindow {
    Q_OBJECT
public:
    using RandomSourceProvider = std::function<RandomSource&()>;

    // The language manager's catalogue must be scanned already: the window builds its
    // Language menu from it.
    TFormMain(TSettings& settings, DialogService& dialogs, RandomSourceProvider randomSource,
              TLanguages& languages = Languages);
    ~TFormMain() override;

    void SettingsToControls();
    void ControlsToSettings();
    int GetGeneratorType() const;
    void SetGeneratorType(int generatorType);
    // The controls as the parameters of one batch, and the reverse.
    PasswordParameters ControlsToParameters() const;
    void ParametersToControls(const PasswordParameters& parameters);
    // Throws what generation throws; the list is replaced only by a whole batch.
    void GeneratePasswords();

    QAction* ActionGenerate() const { return m_actionGenerate; }

    // A language was picked in the menu: stored for the next start, and the user told so.
    void LanguageSelected(const QString& languageCode);
    void HowToTranslate();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FormCreate();
    // The smallest size that holds the content with every hint, line and bar shown.
    void KeepMinimumForFullestState();
    // The window's icon, set once the window is first painted.
    void ShowWindowIcon();
    // The window's layout (MainWindowLayout.cpp).
    QWidget* CreateCharactersTab();
    QWidget* CreateWordsTab();
    QWidget* CreateParametersColumn();
    QWidget* CreatePasswordList(QWidget* parent);
    // The menus and their actions (MainWindowMenus.cpp).
    void CreateActionsAndMenu();
    QAction* CreateAction(const char* name, const QString& caption, const QKeySequence& shortcut);
    // The Language menu's rows, made when it first opens.
    void PopulateLanguageMenu();
    // The Profiles menu (MainWindowProfiles.cpp).
    void CreateProfilesMenu();
    void ListProfilesInMenu();
    void ActionSaveProfileExecute();
    void ActionDeleteProfileExecute();
    void LoadProfileIntoControls(const QString& name);

    // Text of the list went to the clipboard: cleared after the set time if still there.
    void PasswordsCopied(const QString& text);
    // Shows in the status bar how long until the clipboard is cleared, while it is pending.
    void ShowClipboardClearing();
    // A passing confirmation in the status bar.
    void ShowNotice(const QString& text);
    void ActionGenerateExecute();
    // The dialogs, each made when first opened: the window's first paint needs neither.
    TFormSettings& FormSettings();
    TFormAbout& FormAbout();
    void ActionSettingsExecute();
    // Asks for a number of bits and sets the length, or the number of words, to the
    // smallest that reaches it.
    void ActionFitToStrengthExecute();
    // The commands on the list (MainWindowListCommands.cpp).
    void ActionCheckUniquenessExecute();
    void ActionUpperCaseExecute();
    void ActionLowerCaseExecute();
    void ActionRandomCaseExecute();
    void ActionSavePasswordsExecute();
    // The password in a dialog as a QR code, until the clipboard would clear.
    void ShowQrCode(const QString& password);
    void ActionSelectAllExecute();
    void ActionSelectAllUpdate();
    void SpeedButton_SelectWordListFileClick();
    void ActionAboutExecute();
    void MI_CommandLineHelpClick();
    // The list's lines, and putting them back as the list's whole text.
    QStringList PasswordLines() const;
    void SetPasswordLines(const QStringList& lines);
    // The focused field when it is one Select All works on, otherwise nothing.
    QWidget* FocusedEditField() const;
    void UpdateStrength();
    // While the field holds site rules, the controls they replace are disabled and the
    // length the rules give, or why they cannot be met, is shown under it.
    void ShowRulesState(const PasswordParameters& parameters);

    TSettings& m_settings;
    DialogService& m_dialogs;
    TLanguages& m_languages;
    RandomSourceProvider m_randomSource;
    std::unique_ptr<ParameterControls> m_controls;

    QTabWidget* m_pageControl = nullptr;
    QWidget* m_tabCharacters = nullptr;
    QWidget* m_tabWords = nullptr;
    QComboBox* m_wordListName = nullptr;
    QSpinBox* m_numberOfPasswords = nullptr;
    QPushButton* m_generate = nullptr;
    StrengthLabel* m_strength = nullptr;
    QLabel* m_rulesState = nullptr;
    OneLineLabel* m_hints = nullptr;
    PasswordListEdit* m_passwords = nullptr;
    QWidget* m_parametersColumn = nullptr;

    QAction* m_actionGenerate = nullptr;
    QAction* m_actionSelectAll = nullptr;
    TFormAbout* m_formAbout = nullptr;
    QString m_savePath; // each file dialog starts at the file chosen last in it
    QString m_openPath;
    QMenu* m_languageMenu = nullptr;
    QMenu* m_profilesMenu = nullptr;
    QList<QAction*> m_profileEntries; // the separator and one entry per profile
    TFormSettings* m_formSettings = nullptr;
    std::unique_ptr<QtTrackedWindow> m_trackedWindow;
    ClipboardClearer* m_clipboardClearer = nullptr;
    QLabel* m_clipboardStatus = nullptr;
    bool m_windowIconPending = false;
    QAction* m_actionClearClipboard = nullptr;
};
