#pragma once
// The main window: the parameters on two tabs ("Characters" and "Words"), the
// number of passwords and the Generate button on the left, the editable password
// list on the right, the main menu above. It reads its controls into the core's
// parameters and hands them to the same function the command line uses.

#include "generator/PasswordParameters.h"
#include "generator/TPwdGenCase.h"
#include "i18n/uLanguages.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class RandomSource;
class DialogService;
class TFormAbout;
class TFormSettings;
class TPwdGen;
class QtTrackedWindow;
class TSettings;
class ClipboardClearer;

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

private:
    void FormCreate();
    QWidget* CreateCharactersTab();
    QWidget* CreateWordsTab();
    QWidget* CreateParametersColumn();
    void CreateActionsAndMenu();
    QAction* CreateAction(const char* name, const QString& caption, const QKeySequence& shortcut);

    void Edit_CustomCharsChange();
    void CB_CustomFormatChange();
    // Text of the list went to the clipboard: cleared after the set time if still there.
    void PasswordsCopied(const QString& text);
    void ActionGenerateExecute();
    void ActionSettingsExecute();
    void ActionCheckUniquenessExecute();
    void ActionUpperCaseExecute();
    void ActionLowerCaseExecute();
    void ActionRandomCaseExecute();
    void ActionSavePasswordsExecute();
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

    // How one parameter reaches its control and comes back from it; a change of the
    // control updates the strength.
    struct ControlBinding {
        std::function<void(const PasswordParameters&)> Show;
        std::function<void(PasswordParameters&)> Read;
        bool IsText = false; // shown first: a text ticks its box, and the stored flag then wins
    };
    // The one list of the controls that show parameters, in the window's order.
    void BindControls();
    void Bind(int PasswordParameters::*field, QSpinBox* control);
    void Bind(bool PasswordParameters::*field, QCheckBox* control);
    void Bind(QString PasswordParameters::*field, QLineEdit* control);
    void Bind(QString PasswordParameters::*field, QComboBox* control); // its editable text
    void PopulateLanguageMenu();

    TSettings& m_settings;
    DialogService& m_dialogs;
    TLanguages& m_languages;
    RandomSourceProvider m_randomSource;
    NamedValueList m_wordCaseItems;
    std::vector<ControlBinding> m_bindings;

    QTabWidget* m_pageControl = nullptr;
    QWidget* m_tabCharacters = nullptr;
    QWidget* m_tabWords = nullptr;
    QSpinBox* m_passwordLength = nullptr;
    QCheckBox* m_useLowerLetters = nullptr;
    QCheckBox* m_useUpperLetters = nullptr;
    QCheckBox* m_useDigits = nullptr;
    QCheckBox* m_doubleDigitProbability = nullptr;
    QCheckBox* m_noSimilarChars = nullptr;
    QCheckBox* m_useCustomChars = nullptr;
    QLineEdit* m_customChars = nullptr;
    QCheckBox* m_useExcludeChars = nullptr;
    QLineEdit* m_excludeChars = nullptr;
    QCheckBox* m_useEveryClass = nullptr;
    QCheckBox* m_useCustomFormat = nullptr;
    QComboBox* m_customFormat = nullptr;
    QSpinBox* m_numWords = nullptr;
    QLineEdit* m_wordDelimiter = nullptr;
    QComboBox* m_wordListName = nullptr;
    QToolButton* m_selectWordListFile = nullptr;
    QComboBox* m_wordCase = nullptr;
    QCheckBox* m_addRandomDigitAndSymbol = nullptr;
    QSpinBox* m_numberOfPasswords = nullptr;
    QPushButton* m_generate = nullptr;
    QLabel* m_strength = nullptr;
    QPlainTextEdit* m_passwords = nullptr;
    QWidget* m_parametersColumn = nullptr;

    QAction* m_actionGenerate = nullptr;
    QAction* m_actionSelectAll = nullptr;
    TFormAbout* m_formAbout = nullptr;
    QString m_savePath; // each file dialog starts at the file chosen last in it
    QString m_openPath;
    QMenu* m_languageMenu = nullptr;
    TFormSettings* m_formSettings = nullptr;
    std::unique_ptr<QtTrackedWindow> m_trackedWindow;
    ClipboardClearer* m_clipboardClearer = nullptr;
};
