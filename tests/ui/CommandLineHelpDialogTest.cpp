#include "ui/windows/CommandLineHelpDialog.h"

#include "command/uConfig.h"
#include "i18n/uTranslationKit.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

// Arabic as the program runs it: the translation and a right-to-left application.
class Arabic {
public:
    Arabic() {
        ApplyTranslationFile(QStringLiteral(BRINDLE_LANGUAGES_FOLDER "/Brindle.ar.po"));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    }
    ~Arabic() {
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        ResetTranslation();
    }
    Arabic(const Arabic&) = delete;
    Arabic& operator=(const Arabic&) = delete;
};

// Whether the characters from..from+length of a laid-out text are drawn on one line,
// each to the right of the one before it or in its glyph (the "fi" of "--file" is one).
bool DrawnLeftToRight(QTextLayout& layout, int from, int length) {
    const int line = layout.lineForTextPosition(from).lineNumber();
    qreal previous = -1;
    qreal first = -1;
    for (int at = from; at < from + length; ++at) {
        const QList<QGlyphRun> runs = layout.glyphRuns(at, 1);
        if (layout.lineForTextPosition(at).lineNumber() != line || runs.size() != 1 ||
            runs.first().positions().isEmpty()) {
            return false;
        }
        const qreal x = runs.first().positions().first().x();
        if (x < previous || (at == from + length - 1 && x <= first)) {
            return false;
        }
        first = at == from ? x : first;
        previous = x;
    }
    return true;
}

// The heading that names the commands the options follow: the selectable label draws
// its text through a document of its own, and each option reads left to right in it,
// whether the heading fits on one line or wraps.
TEST(CommandLineHelpDialogTest, HeadingDrawsEachOptionLeftToRightInArabic) {
    const Arabic arabic;
    CommandLineHelpDialog dialog(HelpOfAllCommands(), QStringLiteral("Command Line Use"), nullptr);
    QLabel* heading = nullptr;
    for (QLabel* text : dialog.findChildren<QLabel*>(QStringLiteral("Label_HelpText"))) {
        heading = text->text().contains(QLatin1String("--clipboard")) ? text : heading;
    }
    ASSERT_NE(heading, nullptr);
    dialog.show();
    for (const int width : {760, 480, 330}) {
        dialog.resize(width, 560);
        QCoreApplication::processEvents();
        const auto* drawn = heading->findChild<QTextDocument*>();
        ASSERT_NE(drawn, nullptr);
        const QTextBlock block = drawn->firstBlock();
        EXPECT_EQ(block.text(), heading->text());
        EXPECT_EQ(block.layout()->lineCount() > 1, width < 760) << width;
        for (const QString& option : {QStringLiteral("--stdout"), QStringLiteral("--file"),
                                      QStringLiteral("--clipboard")}) {
            const int at = static_cast<int>(block.text().indexOf(option));
            ASSERT_GE(at, 0) << option.toStdString();
            EXPECT_TRUE(DrawnLeftToRight(*block.layout(), at, static_cast<int>(option.size())))
                << option.toStdString() << " at " << width << " px";
        }
    }
}

} // namespace
