#include "ui/look/DeferredIcon.h"

#include "ui/look/DeferredIconStyle.h"

#include <QImage>
#include <QPixmap>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QIcon RedSquare() {
    QPixmap red(16, 16);
    red.fill(Qt::red);
    return QIcon(red);
}

// Made only when a picture is asked for, once, however often the icon was copied;
// laying out a button with it reads nothing.
TEST(DeferredIconTest, IsReadOnceWhenFirstDrawnNotWhenLaidOut) {
    int reads = 0;
    const QIcon icon = DeferredIcon([&] {
        ++reads;
        return RedSquare();
    });
    QToolButton button;
    button.setIcon(icon);
    const QIcon copy = icon; // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_FALSE(button.sizeHint().isEmpty());
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(reads, 0);

    EXPECT_EQ(copy.pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(button.icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}}));
    EXPECT_EQ(reads, 1);
}

// The style's deferred icons draw as the base style's own.
TEST(DeferredIconTest, StyleDrawsTheBaseStylesPictures) {
    DeferredIconStyle style;
    const QIcon deferred = style.standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon base = style.baseStyle()->standardIcon(QStyle::SP_DirOpenIcon);
    ASSERT_FALSE(base.isNull());
    EXPECT_EQ(deferred.pixmap(32, 32).toImage(), base.pixmap(32, 32).toImage());
}

} // namespace
