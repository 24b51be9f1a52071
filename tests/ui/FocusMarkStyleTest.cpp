#include "ui/look/FocusMarkStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QTest>
#include <gtest/gtest.h>

namespace {

qsizetype PixelsOf(const QImage& image, const QColor& colour) {
    qsizetype count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixelColor(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

// The mark is drawn whether or not a key was pressed yet, as a ring two pixels wide:
// 20 x 20 less the 16 x 16 inside.
TEST(FocusMarkStyleTest, FocusFrameIsARingTwoPixelsWideFromTheStart) {
    FocusMarkStyle style;
    QStyleOptionFocusRect option;
    option.rect = QRect(0, 0, 20, 20);
    option.state = QStyle::State_HasFocus; // no State_KeyboardFocusChange
    const QColor highlight = option.palette.color(QPalette::Highlight);
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(option.palette.color(QPalette::Window));
    {
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter);
    }
    EXPECT_EQ(PixelsOf(image, highlight), 20 * 20 - 16 * 16);
    EXPECT_EQ(image.pixelColor(10, 10), option.palette.color(QPalette::Window));
}

// A check box without a caption and a push button, focused in their window, show the
// ring around them; the other control, unfocused, shows none of it.
TEST(FocusMarkStyleTest, ControlsShowTheMarkOnlyWhileFocused) {
    FocusMarkStyle style;
    QWidget window;
    auto* box = new QCheckBox(&window);
    auto* button = new QPushButton(QStringLiteral("Go"), &window);
    button->move(0, 40);
    for (QWidget* control : {static_cast<QWidget*>(box), static_cast<QWidget*>(button)}) {
        control->setStyle(&style);
    }
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QColor highlight = box->palette().color(QPalette::Highlight);
    const auto marked = [&](QWidget* control) {
        return PixelsOf(control->grab().toImage(), highlight);
    };
    box->setFocus();
    const qsizetype boxFocused = marked(box);
    const qsizetype buttonUnfocused = marked(button);
    button->setFocus();
    EXPECT_GE(boxFocused - marked(box), 4 * 10) << "a ring around a box of ten pixels or more";
    EXPECT_GE(marked(button) - buttonUnfocused,
              2 * (2 * button->width() + 2 * button->height()) - 16);
}

} // namespace
