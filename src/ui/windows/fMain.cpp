// The main window's life: its building in order, the parameters between the
// settings and the controls, generation, and closing.

#include "ui/windows/fMain.h"

#include "clipboard/qt/ClipboardClearer.h"
#include "generator/ParameterHints.h"
#include "generator/PasswordBatch.h"
#include "generator/PasswordStrength.h"
#include "generator/StrengthTarget.h"
#include "generator/TPwdGenCase.h"
#include "i18n/ResourceStrings.h"
#include "parameters/ParameterDeclarations.h"
#include "siterules/RulesField.h"
#include "siterules/SiteRulesSetup.h"
#include "storage/uSettings.h"
#include "ui/keyboard/AccessKeys.h"
#include "ui/keyboard/KeyboardAccess.h"
#include "ui/platform/DialogService.h"
#include "ui/platform/QtTrackedWindow.h"
#include "ui/platform/Resources.h"
#include "ui/platform/WindowTranslator.h"
#include "ui/widgets/FittedPlaceholder.h"
#include "ui/widgets/NamedWidget.h"
#include "ui/widgets/OneLineLabel.h"
#include "ui/widgets/ParameterControls.h"
#include "ui/widgets/PasswordListEdit.h"
#include "ui/widgets/StrengthLabel.h"
#include "ui/windows/fAbout.h"
#include "ui/windows/fSettings.h"
#include "wordlists/LanguageWordList.h"
#include "wordlists/WordLists.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

namespace {

constexpr int kDesignedWidth = 600;
constexpr int kDesignedHeight = 389;

// Shows the busy cursor for as long as it lives, also when an error escapes.
class BusyCursor final {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

TFormMain::TFormMain(TSettings& settings, DialogService& dialogs, RandomSourceProvider randomSource,
                     TLanguages& languages)
    : m_settings(settings), m_dialogs(dialogs), m_languages(languages),
      m_randomSource(std::move(randomSource)) {
    setObjectName(QStringLiteral("TFormMain"));
    setWindowTitle(QStringLiteral("Brindle"));

    m_controls = std::make_unique<ParameterControls>([this] { UpdateStrength(); });
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    m_parametersColumn = CreateParametersColumn();
    layout->addWidget(m_parametersColumn);
    layout->addWidget(CreatePasswordList(central), 1);
    setCentralWidget(central);
    m_clipboardClearer = new ClipboardClearer(this);
    CreateActionsAndMenu();
    m_clipboardStatus = MakeNamed<QLabel>("Label_ClipboardStatus", statusBar());
    statusBar()->addWidget(m_clipboardStatus);
    statusBar()->setSizeGripEnabled(false);
    // A notice that times out leaves the bar only while the clipboard's countdown runs.
    connect(statusBar(), &QStatusBar::messageChanged, this, [this] { ShowClipboardClearing(); });
    connect(m_clipboardClearer, &ClipboardClearer::PendingChanged, this,
            &TFormMain::ShowClipboardClearing);
    TranslateWindow(*this);
    m_generate->setText(m_actionGenerate->text()); // the button shows its action's caption
    m_controls->KeepSamplesLeftToRight();

    // Tab order: the tabs, the number of passwords, the Generate button, the list.
    setTabOrder(m_pageControl, m_numberOfPasswords);
    setTabOrder(m_numberOfPasswords, m_generate);
    setTabOrder(m_generate, m_passwords);
    // A keyboard user sees where the keys go from the first paint: on the main action.
    m_generate->setFocus();

    FormCreate();
    // The designed size, or what the content needs in its fullest state when that is more.
    resize(QSize(kDesignedWidth, kDesignedHeight).expandedTo(minimumSize()));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    m_controls->TieLabelsToFields();
    InstallKeyboardAccess(*this); // after translation: access keys come from the captions
    m_controls->NameControls();
    m_generate->setAccessibleName(WithoutAccessKeys(m_generate->text()));
    m_passwords->setAccessibleName(ResourceText(rsPasswordListName));
    // A button with a picture only is named by its translated tooltip.
    auto* selectFile = findChild<QWidget*>(QStringLiteral("SpeedButton_SelectWordListFile"));
    selectFile->setAccessibleName(selectFile->toolTip());
    // The count has no label of its own: named by its translated tooltip, as that button.
    QWidget* everyClassCount = m_controls->Control(&PasswordParameters::EveryClassCount);
    everyClassCount->setAccessibleName(everyClassCount->toolTip());
    // The tabs' frame can take the focus too: named, as its tab bar is, by the tab shown.
    const auto nameTabs = [this] {
        m_pageControl->setAccessibleName(
            WithoutAccessKeys(m_pageControl->tabText(m_pageControl->currentIndex())));
    };
    nameTabs();
    connect(m_pageControl, &QTabWidget::currentChanged, this, nameTabs);
}

void TFormMain::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    // The window icon is six decoded sizes sent to the X server, which the window
    // manager reads back as it frames the window: set before the window is mapped,
    // they slow the mapping, and the window's own paint needs none of them.
    if (!m_windowIconPending) {
        m_windowIconPending = true;
        QTimer::singleShot(0, this, &TFormMain::ShowWindowIcon);
    }
}

void TFormMain::ShowWindowIcon() {
    setWindowIcon(AppIcon());
}

TFormMain::~TFormMain() {
    // Destroying the controls moves the focus: nothing here may answer that any more.
    disconnect(qApp, nullptr, this, nullptr);
    // The tracker belongs to the settings, which outlive this window.
    m_settings.LocationTracker->SetForm(nullptr);
}

void TFormMain::FormCreate() {
    NamedValueList wordCases;
    FillWordCaseList(wordCases);
    m_controls->SetChoices(&PasswordParameters::WordCase, std::move(wordCases));
    SetGeneratorType(gtCharacters);
    QStringList names;
    ListWordLists(names);
    m_wordListName->addItems(names);
    FitPlaceholder(*m_wordListName->lineEdit(),
                   names.isEmpty()
                       ? ResourceText(rsNoWordListsFound)
                       : FormatResourceText(rsWordListsFound, {names.join(QStringLiteral(", "))}));
    m_trackedWindow = std::make_unique<QtTrackedWindow>(*this);
    m_settings.LocationTracker->SetForm(m_trackedWindow.get());
    connect(m_pageControl, &QTabWidget::currentChanged, this, &TFormMain::UpdateStrength);
    SettingsToControls(); // and the strength they give
    ShowClipboardClearing();
    // The parameters keep the size they ask for and the list takes what the window gains.
    m_parametersColumn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    KeepMinimumForFullestState();
}

void TFormMain::KeepMinimumForFullestState() {
    // The hints and the rules line keep their row while hidden; the status bar shows only
    // while the clipboard is to be cleared, and is counted all the same, so no state
    // squeezes the controls or makes the window grow. Every translation is in place by
    // now, and a new language takes effect at the next start.
    // The pointer to Fit to strength comes at the default settings: alone, it reads whole.
    m_hints->KeepRoomFor(ResourceText(rsHintFitToStrength));
    QSize minimum = layout()->totalMinimumSize();
    if (statusBar()->isHidden()) {
        minimum.rheight() += statusBar()->sizeHint().height();
    }
    setMinimumSize(minimum);
}

void TFormMain::SettingsToControls() {
    PasswordParameters shown = m_settings;
    // With no list chosen yet the Words tab starts ready, with the interface language's.
    if (shown.WordListName.isEmpty()) {
        QStringList names; // as the list offers them
        for (int row = 0; row < m_wordListName->count(); ++row) {
            names.append(m_wordListName->itemText(row));
        }
        shown.WordListName = WordListForLanguage(m_languages.TranslationCode(), names);
    }
    ParametersToControls(shown);
    m_passwords->SetZoom(m_settings.PasswordListZoom);
}

void TFormMain::ControlsToSettings() {
    static_cast<PasswordParameters&>(m_settings) = ControlsToParameters();
}

void TFormMain::ParametersToControls(const PasswordParameters& parameters) {
    SetGeneratorType(parameters.GeneratorType);
    m_controls->Show(parameters);
}

int TFormMain::GetGeneratorType() const {
    if (m_pageControl->currentWidget() == m_tabCharacters) {
        return gtCharacters;
    }
    if (m_pageControl->currentWidget() == m_tabWords) {
        return gtWords;
    }
    return 0;
}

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
    parameters.GeneratorType = GetGeneratorType();
    m_controls->Read(parameters);
    return parameters;
}

void TFormMain::GeneratePasswords() {
    const BusyCursor busy;
    // The list receives the whole batch as one text: one layout pass, not one per line.
    // A refused request throws before the list is touched, so it keeps what it had.
    m_passwords->setPlainText(
        QString::fromUtf8(GeneratePasswordBatch(ControlsToParameters(), m_randomSource())));
}

void TFormMain::ActionGenerateExecute() {
    try {
        GeneratePasswords();
    } catch (const UserError& error) {
        m_dialogs.ShowWarning(this, error.Message()); // a condition the user can correct
    } catch (const std::exception& error) {
        m_dialogs.ShowError(this, QString::fromUtf8(error.what()));
    }
}

void TFormMain::ActionFitToStrengthExecute() {
    constexpr int kSuggestedBits = 80;
    const std::optional<int> bits =
        m_dialogs.AskNumber(this, ResourceText(rsStrengthTargetPrompt), kSuggestedBits, 1, 65536);
    if (!bits) {
        return;
    }
    try {
        ParametersToControls(WithStrengthTarget(ControlsToParameters(), *bits));
    } catch (const UserError& error) {
        m_dialogs.ShowWarning(this, error.Message());
    }
}

TFormSettings& TFormMain::FormSettings() {
    if (m_formSettings == nullptr) {
        m_formSettings = new TFormSettings(m_settings, this);
    }
    return *m_formSettings;
}

TFormAbout& TFormMain::FormAbout() {
    if (m_formAbout == nullptr) {
        m_formAbout = new TFormAbout(m_dialogs, this);
    }
    return *m_formAbout;
}

void TFormMain::ActionSettingsExecute() {
    m_dialogs.Execute(FormSettings());
}

void TFormMain::PasswordsCopied(const QString& text) {
    m_clipboardClearer->Watch(text, m_settings.ClipboardClearSeconds);
    // While the clearing is pending its countdown says when; otherwise say it never is.
    if (m_settings.ClipboardClearSeconds <= 0) {
        ShowNotice(ResourceText(rsNoticeClipboardKept));
    }
}

void TFormMain::ShowNotice(const QString& text) {
    constexpr int kNoticeMilliseconds = 10000;
    statusBar()->setVisible(true);
    statusBar()->showMessage(text, kNoticeMilliseconds);
}

void TFormMain::ShowClipboardClearing() {
    const bool pending = m_clipboardClearer->Watching();
    m_actionClearClipboard->setEnabled(pending);
    m_clipboardStatus->setText(
        pending ? FormatResourceText(rsClipboardClearsIn,
                                     {QString::number(m_clipboardClearer->SecondsLeft())})
                : QString());
    statusBar()->setVisible(pending || !statusBar()->currentMessage().isEmpty());
}

void TFormMain::closeEvent(QCloseEvent* event) {
    ControlsToSettings();
    event->accept();
}

void TFormMain::UpdateStrength() {
    if (m_strength == nullptr) { // not while the window is being built
        return;
    }
    const PasswordParameters parameters = ControlsToParameters();
    const std::optional<StrengthQuality> verdict = m_strength->ShowStrengthOf(parameters);
    QStringList hints = ParameterHints(parameters);
    if (verdict == StrengthQuality::Poor || verdict == StrengthQuality::Weak) {
        hints.append(ResourceText(rsHintFitToStrength));
    }
    m_hints->setText(hints.join(QLatin1Char('\n')));
    m_hints->setVisible(!hints.isEmpty());
    ShowRulesState(parameters);
}

void TFormMain::ShowRulesState(const PasswordParameters& parameters) {
    using P = PasswordParameters;
    PasswordParameters characters = parameters;
    characters.GeneratorType = gtCharacters;
    const bool rules = UsesSiteRules(characters);
    // Double weight has nothing to weigh without digits.
    m_controls->Control(&P::DoubleDigitProbability)->setEnabled(!rules && parameters.UseDigits);
    for (const ParameterField& replaced :
         {ParameterField(&P::UseLowerLetters), ParameterField(&P::UseUpperLetters),
          ParameterField(&P::UseDigits), ParameterField(&P::UseCustomChars),
          ParameterField(&P::CustomChars), ParameterField(&P::UseEveryClass),
          ParameterField(&P::UseCustomFormat), ParameterField(&P::CustomFormat)}) {
        m_controls->Control(replaced)->setEnabled(!rules);
    }
    m_controls->Control(&P::EveryClassCount)->setEnabled(!rules && parameters.UseEveryClass);
    // A site's name: which site it found and its rules, or that it needs none.
    const RulesField field = ReadRulesField(characters.PasswordRules);
    QStringList lines;
    if (field.Kind == RulesFieldKind::ListedSite) {
        lines.append(FormatResourceText(rsRulesOfSite, {field.Site, field.Rules}));
    } else if (field.Kind == RulesFieldKind::UnlistedSite) {
        lines.append(FormatResourceText(rsSiteNotListed, {field.Site}));
    }
    QString state;
    if (rules) {
        try {
            // The batch's own checks, so the line never promises what Generate refuses.
            const SiteRulesSetup setup = SiteRulesSetupOf(characters);
            SiteRulesCounterOf(setup, setup.Length);
            state = FormatResourceText(rsRulesLengthUsed,
                                       {QString::number(EffectivePasswordLength(characters))});
        } catch (const UserError& error) {
            state = error.Message();
        }
        const QString ignored = IgnoredCharactersNotice(characters);
        if (!ignored.isEmpty()) {
            state += QLatin1Char('\n') + ignored;
        }
    }
    if (!state.isEmpty()) {
        lines.append(state);
    }
    m_rulesState->setText(lines.join(QLatin1Char('\n')));
    m_rulesState->setVisible(!lines.isEmpty());
}
