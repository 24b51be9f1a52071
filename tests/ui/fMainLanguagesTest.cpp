// The main window in other languages: right-to-left layout, the shipped translations'
// captions and dialogs, and the Language menu.

#include "CaseTables.h"
#include "FormMainFixture.h"
#include "command/uConfig.h"
#include "i18n/uLanguages.h"
#include "i18n/uTranslationKit.h"
#include "ui/widgets/OneLineLabel.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRawFont>
#include <QTabBar>
#include <QTabWidget>
#include <QTextLayout>
#include <QTextOption>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The characters of a caption in the order its glyphs are drawn, left to right, when
// it is laid out in the given direction.
QString DrawnOrder(const QString& caption, const QFont& font, Qt::LayoutDirection direction) {
    QTextLayout layout(caption, font);
    QTextOption option;
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine().setLineWidth(10000);
    layout.endLayout();
    QMultiMap<qreal, QChar> drawn;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        QMap<quint32, QChar> characterOf;
        for (const QChar character : caption) {
            const QList<quint32> glyph = run.rawFont().glyphIndexesForString(QString(character));
            if (glyph.size() == 1 && glyph.first() != 0) {
                characterOf.insert(glyph.first(), character);
            }
        }
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype index = 0; index < glyphs.size(); ++index) {
            if (characterOf.contains(glyphs[index]) && !characterOf[glyphs[index]].isSpace()) {
                drawn.insert(positions[index].x(), characterOf[glyphs[index]]);
            }
        }
    }
    QString text;
    for (const QChar character : std::as_const(drawn)) {
        text.append(character);
    }
    return text;
}

TEST_F(FormMainTest, SamplesAndPasswordsReadLeftToRightInARightToLeftWindow) {
    struct RightToLeft {
        RightToLeft() { QGuiApplication::setLayoutDirection(Qt::RightToLeft); }
        ~RightToLeft() { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }
        RightToLeft(const RightToLeft&) = delete;
        RightToLeft& operator=(const RightToLeft&) = delete;
    } const rightToLeft;
    EXPECT_EQ(Form().layoutDirection(), Qt::RightToLeft);
    const struct {
        const char* box;
        const char* drawn;
    } samples[]{
        {"CB_UseLowerLetters", "abcdef..."},    {"CB_UseUpperLetters", "ABCDEF..."},
        {"CB_UseDigits", "1234567890"},         {"CB_DoubleDigitProbability", "11223344..."},
        {"CB_NoSimilarChars", "1,i,I,l,0,o,O"}, {"CB_UseEveryClass", "\u2265"},
    };
    for (const auto& sample : samples) {
        const auto* box = Find<QCheckBox>(sample.box);
        // Mirrored like the rest of the window, only the sample's own order stays.
        EXPECT_EQ(box->layoutDirection(), Qt::RightToLeft) << sample.box;
        const QString caption = box->text().remove(QLatin1Char('&'));
        EXPECT_EQ(DrawnOrder(caption, box->font(), Qt::RightToLeft),
                  QString::fromUtf8(sample.drawn))
            << sample.box;
    }
    EXPECT_EQ(List()->layoutDirection(), Qt::LeftToRight);
}

// The shipped German translation, for as long as it lives.
class GermanTranslation {
public:
    GermanTranslation() {
        ApplyTranslationFile(QStringLiteral(BRINDLE_LANGUAGES_FOLDER "/Brindle.de.po"));
    }
    ~GermanTranslation() { ResetTranslation(); }
    GermanTranslation(const GermanTranslation&) = delete;
    GermanTranslation& operator=(const GermanTranslation&) = delete;
};

TEST_F(FormMainTest, GermanExplainsNamesAndLeavesTheListRoom) {
    const GermanTranslation german;
    EXPECT_EQ(Find<QCheckBox>("CB_UseDigits")->toolTip(),
              QStringLiteral("Die Ziffern 0 bis 9 verwenden."));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(List())->text(QAccessible::Name),
              QString::fromUtf8("Erzeugte Passw\xC3\xB6rter"));
    EXPECT_EQ(Find<QLabel>("Label_Strength")->text(),
              QString::fromUtf8("St\xC3\xA4rke: Schwach (\xE2\x89\x88 57 Bit)"));

    Form().resize(Form().minimumWidth(), Form().height());
    Form().show();
    QCoreApplication::processEvents();
    EXPECT_GE(List()->width(), 150) << "the list keeps room beside the parameters";
    const int listWidth = List()->width();
    Form().resize(Form().width() + 100, Form().height());
    QCoreApplication::processEvents();
    EXPECT_EQ(List()->width(), listWidth + 100) << "the list takes what the window gains";
}

// Each shipped translation (English as "en"), by the file name's language code.
struct LanguageCase {
    std::string name;
    QString file; // empty for English
    friend void PrintTo(const LanguageCase& c, std::ostream* out) {
        PrintCase(out, c.name.c_str());
    }
};

std::vector<LanguageCase> ShippedLanguages() {
    std::vector<LanguageCase> languages{{"en", QString()}};
    const QDir folder(QStringLiteral(BRINDLE_LANGUAGES_FOLDER));
    for (const QString& file : folder.entryList({QStringLiteral("Brindle.*.po")}, QDir::Files)) {
        languages.push_back(
            {file.section(QLatin1Char('.'), 1, 1).toStdString(), folder.filePath(file)});
    }
    return languages;
}

class ShippedLanguageTest : public FormMainTest, public testing::WithParamInterface<LanguageCase> {
protected:
    ShippedLanguageTest() {
        if (!GetParam().file.isEmpty()) {
            ApplyTranslationFile(GetParam().file);
        }
    }
    ~ShippedLanguageTest() override { ResetTranslation(); }
};

// The visible captions below root that their control cuts: a label narrower than its
// text or a line that shortens it, a button or check box narrower than it asks to be
// (a label that wraps is left out). Counts the captions looked at.
QStringList CutCaptions(const QWidget& root, int& looked) {
    QStringList cut;
    for (const QWidget* control : root.findChildren<QWidget*>()) {
        if (!control->isVisible()) {
            continue;
        }
        QString text;
        int needed = 0;
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            if (label->wordWrap() || label->textFormat() == Qt::RichText ||
                label->text().isEmpty()) {
                continue;
            }
            text = label->text().remove(QLatin1Char('&'));
            needed = label->fontMetrics().horizontalAdvance(text);
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(control);
                   button != nullptr && !button->text().isEmpty()) {
            text = button->text();
            needed = button->sizeHint().width();
        } else {
            continue;
        }
        ++looked;
        // A line shortens a text that takes a fraction of a pixel more than its width.
        const auto* line = dynamic_cast<const OneLineLabel*>(control);
        if (control->width() < needed ||
            (line != nullptr &&
             line->ShownText(line->contentsRect().width()) != line->ShownText(QWIDGETSIZE_MAX))) {
            cut.append(
                QStringLiteral("%1 (%2 of %3 px)").arg(text).arg(control->width()).arg(needed));
        }
    }
    return cut;
}

TEST_P(ShippedLanguageTest, EveryCaptionFitsTheWindowAtItsMinimumWidthAndTheDialogs) {
    Form().resize(Form().minimumWidth(), Form().height());
    Form().show();
    auto* tabs = Find<QTabWidget>("PageControl_Parameters");
    int looked = 0;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(CutCaptions(*Find<QWidget>("Panel_Parameters"), looked), QStringList());
    }
    // Seventeen labels (eleven and four on the tabs, the count on both), seven check
    // boxes with a caption, the Generate button and the strength on both tabs, and on
    // the Characters tab the pointer to Fit to strength that its weak verdict shows.
    EXPECT_EQ(looked, 29);
    EXPECT_GE(tabs->tabBar()->width(), tabs->tabBar()->sizeHint().width());

    const struct {
        const char* action;
        const char* name;
    } dialogs[]{{"ActionSettings", "TFormSettings"}, {"ActionAbout", "TFormAbout"}};
    for (const auto& [action, name] : dialogs) {
        Trigger(action); // each dialog is made when first opened
        auto* dialog = Find<QDialog>(name);
        dialog->show();
        QCoreApplication::processEvents();
        looked = 0;
        EXPECT_EQ(CutCaptions(*dialog, looked), QStringList()) << name;
        EXPECT_GT(looked, 1) << name;
        dialog->close();
    }
}

// In every language, Command Line Use keeps each command and option apart from its
// description, the option isolated left to right, and titles itself as its menu item.
TEST_P(ShippedLanguageTest, CommandLineUseKeepsEveryOptionInItsOwnRow) {
    const CommandLineUseShown shown = OpenCommandLineUse();
    EXPECT_EQ(shown.Title, Find<QAction>("MI_CommandLineHelp")->text().remove(QLatin1Char('&')));
    EXPECT_EQ(shown.Usages.size(), HelpOfAllCommands().count(QStringLiteral("\r\n--")));
    for (const QString& usage : shown.Usages) {
        EXPECT_TRUE(usage.startsWith(QStringLiteral("\u2066--"))) << usage.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLanguageTest, testing::ValuesIn(ShippedLanguages()),
                         CaseName);

using FormMainLanguageTest = MainWindowFixture;

TEST_F(FormMainLanguageTest, PickingALanguageStoresItAndAsksForARestart) {
    m_languages.LanguageCode = QStringLiteral("AUTOMATIC");
    m_languages.Items = {
        {QStringLiteral("/l/a.de.po"),
         QStringLiteral("de"),
         {},
         {},
         {},
         {},
         QStringLiteral("German"),
         QStringLiteral("Deutsch"),
         QStringLiteral("A. Translator")},
        {QStringLiteral("/l/b.xx.po"), QStringLiteral("xx"), {}, {}, {}, {}, {}, {}, {}}};
    Form(m_languages);
    QStringList captions;
    QMap<QString, QAction*> byCaption;
    for (QAction* action : Opened("MI_Language")->actions()) {
        captions.append(action->isSeparator()
                            ? QStringLiteral("-")
                            : action->text().remove(QLatin1Char('&')) +
                                  (action->isChecked() ? QStringLiteral(" *") : QString()));
        byCaption.insert(action->text().remove(QLatin1Char('&')), action);
    }
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Original (English)"),
                                     QStringLiteral("Autodetect *"), QStringLiteral("-"),
                                     QStringLiteral("German - Deutsch"), QStringLiteral("[xx]"),
                                     QStringLiteral("-"), QStringLiteral("How to translate?")}));

    const QString restart = QStringLiteral(
        "You have selected a different language.\r\n\r\nPlease restart the application.");
    byCaption.value(QStringLiteral("Autodetect *").chopped(2))->trigger();
    EXPECT_EQ(m_settings.LanguageCode, QStringLiteral("AUTOMATIC"));
    byCaption.value(QStringLiteral("Autodetect"))->trigger(); // already stored: nothing
    byCaption.value(QStringLiteral("German - Deutsch"))->trigger();
    EXPECT_EQ(m_settings.LanguageCode, QStringLiteral("de"));
    byCaption.value(QStringLiteral("[xx]"))->trigger();
    byCaption.value(QStringLiteral("How to translate?"))->trigger();
    using Box = RecordingDialogService::Box;
    EXPECT_EQ(
        m_dialogs.boxes,
        (QList<Box>{
            {QStringLiteral("information"), restart},
            {QStringLiteral("information"),
             restart + QStringLiteral(
                           "\r\n\r\nLanguage: German - Deutsch\r\nTranslators: A. Translator")},
            {QStringLiteral("information"), restart + QStringLiteral("\r\n\r\nLanguage: [xx]")}}));
    EXPECT_EQ(m_dialogs.openedUrls,
              QStringList{GetMaker().Website + QStringLiteral("/wiki/Localization")});
}

// A language's flag is read from its file when the menu draws it, not as the window is
// built, and shows that file's picture.
TEST_F(FormMainLanguageTest, FlagShowsItsFilesPicture) {
    const QString flag = m_folder.FilePath(QStringLiteral("de.png"));
    QImage green(16, 11, QImage::Format_RGB32);
    green.fill(Qt::darkGreen);
    ASSERT_TRUE(green.save(flag, "png"));
    m_languages.LanguageCode = QStringLiteral("AUTOMATIC");
    TLanguageInfo german;
    german.Code = QStringLiteral("de");
    german.FlagFileName = flag;
    german.LanguageName = QStringLiteral("German");
    m_languages.Items = {german};
    Form(m_languages);
    QAction* row = nullptr;
    for (QAction* action : Opened("MI_Language")->actions()) {
        row = action->text().remove(QLatin1Char('&')) == QLatin1String("German") ? action : row;
    }
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->icon().pixmap(16, 11).toImage().pixelColor(8, 5), QColor(Qt::darkGreen));
}

TEST_F(FormMainLanguageTest, AWindowBuiltUnderATranslationShowsTranslatedCaptions) {
    m_folder.Write(
        QStringLiteral("x.de.po"),
        "#: TFORMMAIN.LABEL_USEDIGITS.CAPTION\nmsgid \"Use digits:\"\nmsgstr \"Ziffern:\"\n\n"
        "#: tformmain.actiongenerate.caption\nmsgid \"Generate passwords\"\nmsgstr \"Erzeugen\"\n\n"
        "#: TFORMMAIN.TABSHEET_WORDS.CAPTION\nmsgid \"Words\"\nmsgstr \"W\xC3\xB6rter\"\n\n"
        "#: TFORMMAIN.MI_HELP.CAPTION\nmsgid \"Help\"\nmsgstr \"Hilfe\"\n");
    ApplyTranslationFile(m_folder.FilePath(QStringLiteral("x.de.po")));
    // Captions as the user reads them, whatever access key marks a letter.
    EXPECT_EQ(Find<QLabel>("Label_UseDigits")->text().remove(QLatin1Char('&')),
              QStringLiteral("Ziffern:"));
    EXPECT_EQ(Find<QPushButton>("BB_Generate")->text(), QStringLiteral("&Erzeugen"));
    EXPECT_EQ(Find<QTabWidget>("PageControl_Parameters")->tabText(1),
              QString::fromUtf8("&W\xC3\xB6rter"));
    EXPECT_EQ(Find<QMenu>("MI_Help")->title(), QStringLiteral("&Hilfe"));
    EXPECT_EQ(Find<QCheckBox>("CB_UseDigits")->text().remove(QLatin1Char('&')),
              QStringLiteral(" 1234567890"));
    ResetTranslation();
}

} // namespace
