#include "ui/look/BidiIsolation.h"

#include <QFont>
#include <QGuiApplication>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

// Where each of two parts of a text lands on a line laid out right to left: true when
// first is drawn left of second.
bool DrawnLeftOf(const QString& text, const QString& first, const QString& second) {
    QTextLayout layout(text, QFont());
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(2000);
    layout.endLayout();
    return line.cursorToX(text.indexOf(first)) < line.cursorToX(text.indexOf(second));
}

const QString kBefore = QString::fromUtf8("خيارات بعد ");
const QString kAfter = QString::fromUtf8(" أو");

// Inside an Arabic sentence an option keeps its dashes in front, and a fixed English
// caption its question mark at its end.
TEST(BidiIsolationTest, MarkedRunsKeepTheirOrderInARightToLeftLine) {
    EXPECT_FALSE(DrawnLeftOf(kBefore + QStringLiteral("--stdout") + kAfter, QStringLiteral("--"),
                             QStringLiteral("stdout")))
        << "unmarked, the dashes go to the far side";
    EXPECT_TRUE(DrawnLeftOf(kBefore + MarkedLeftToRight(QStringLiteral("--stdout")) + kAfter,
                            QStringLiteral("--"), QStringLiteral("stdout")));

    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    const QString caption = MarkedWhenRightToLeft(QStringLiteral("How to translate?"));
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_TRUE(DrawnLeftOf(caption, QStringLiteral("translate"), QStringLiteral("?")));
    EXPECT_EQ(MarkedWhenRightToLeft(QStringLiteral("How to translate?")),
              QStringLiteral("How to translate?"))
        << "left to right, as it is";
}

} // namespace
