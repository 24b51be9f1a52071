#include "ui/look/IconButtonLabelStyle.h"

#include "CaseTables.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QStyleOption>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

// The columns of a grabbed button where its caption (dark, not blue) and its icon
// (pure blue) leave ink, within the frame.
struct Inked {
    int CaptionLeft = -1;
    int CaptionRight = -1;
    int IconLeft = -1;
    int IconRight = -1;
};

Inked InkOf(const QImage& image, int frame) {
    Inked ink;
    const auto widen = [](int& left, int& right, int x) {
        left = left < 0 ? x : left;
        right = x;
    };
    for (int x = frame; x < image.width() - frame; ++x) {
        for (int y = frame; y < image.height() - frame; ++y) {
            const QColor colour = image.pixelColor(x, y);
            if (colour == QColor(Qt::blue)) {
                widen(ink.IconLeft, ink.IconRight, x);
            } else if (qGray(colour.rgb()) < 96) {
                widen(ink.CaptionLeft, ink.CaptionRight, x);
            }
        }
    }
    return ink;
}

struct DirectionCase {
    std::string name;
    Qt::LayoutDirection direction;
    friend void PrintTo(const DirectionCase& c, std::ostream* out) {
        PrintCase(out, c.name.c_str());
    }
};

class IconButtonLabelStyleTest : public testing::TestWithParam<DirectionCase> {};

// A button wider than its content, as a dialog's "OK" is: icon and caption stay
// together in the middle, the caption clear of both borders, the icon on the side the
// caption is read from.
TEST_P(IconButtonLabelStyleTest, IconAndCaptionStayCentredClearOfTheBorders) {
    // The whole application's direction, as a translation sets it: the painter takes
    // its direction from there.
    struct Direction {
        explicit Direction(Qt::LayoutDirection direction) {
            QGuiApplication::setLayoutDirection(direction);
        }
        ~Direction() { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }
        Direction(const Direction&) = delete;
        Direction& operator=(const Direction&) = delete;
    } const direction(GetParam().direction);
    IconButtonLabelStyle style;
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Close"), &window);
    button->setStyle(&style);
    QPixmap blue(16, 16);
    blue.fill(Qt::blue);
    button->setIcon(QIcon(blue));
    button->setIconSize(QSize(16, 16));
    button->resize(button->sizeHint().width() + 60, button->sizeHint().height());
    window.show();

    const int margin = style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    const Inked ink = InkOf(button->grab().toImage(), 3);
    ASSERT_GE(ink.CaptionLeft, 0);
    ASSERT_GE(ink.IconLeft, 0);
    EXPECT_GE(ink.CaptionLeft, margin);
    EXPECT_LE(ink.CaptionRight, button->width() - 1 - margin);
    const int left = std::min(ink.CaptionLeft, ink.IconLeft);
    const int right = button->width() - 1 - std::max(ink.CaptionRight, ink.IconRight);
    EXPECT_LE(std::abs(left - right), 6) << "left " << left << ", right " << right;
    if (GetParam().direction == Qt::RightToLeft) {
        EXPECT_GT(ink.IconLeft, ink.CaptionRight);
    } else {
        EXPECT_LT(ink.IconRight, ink.CaptionLeft);
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, IconButtonLabelStyleTest,
                         testing::Values(DirectionCase{"LeftToRight", Qt::LeftToRight},
                                         DirectionCase{"RightToLeft", Qt::RightToLeft}),
                         CaseName);

} // namespace
