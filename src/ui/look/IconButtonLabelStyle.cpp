/*
 * Draws a right-to-left push button's label in two passes of the base style, one for the caption
 * and one for the icon, each from its own copy of the option. Both rectangles follow from one left
 * edge, computed from the measured caption and icon widths.
 */
#include "ui/look/IconButtonLabelStyle.h"

#include <QStyleOption>

namespace {

// What QPushButton::sizeHint reserves between the icon and the caption.
constexpr int kIconSpacing = 4;

bool HasIconAndCaptionRightToLeft(const QStyleOptionButton& button) {
    return button.direction == Qt::RightToLeft && !button.icon.isNull() && !button.text.isEmpty();
}

} // namespace

void IconButtonLabelStyle::drawControl(ControlElement element, const QStyleOption* option,
                                       QPainter* painter, const QWidget* widget) const {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    // A lone icon or lone caption needs no pairing, so the base style draws it.
    if (element != CE_PushButtonLabel || button == nullptr ||
        !HasIconAndCaptionRightToLeft(*button)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The left-to-right layout mirrored: the pair centred, the icon on the right. The
    // base draws each part alone, centred in a rectangle exactly its size.
    const QRect contents = button->rect;
    const QIcon::Mode mode =
        button->state.testFlag(State_Enabled) ? QIcon::Normal : QIcon::Disabled;
    const QIcon::State state = button->state.testFlag(State_On) ? QIcon::On : QIcon::Off;
    // The icon's actual size can be smaller than iconSize; using the latter would put the pair off
    // centre.
    const QSize icon = button->icon.actualSize(button->iconSize, mode, state);
    const int captionWidth =
        button->fontMetrics
            .boundingRect(contents, Qt::AlignVCenter | Qt::TextShowMnemonic, button->text)
            .width();
    // With contents at 0 and 100 wide, a caption of 30 and an icon of 16, left is 25: the caption
    // ends at 55 and the icon spans 59 to 75.
    const int left =
        contents.x() + (contents.width() - (captionWidth + kIconSpacing + icon.width())) / 2;

    QStyleOptionButton caption(*button);
    caption.icon = QIcon();
    caption.rect = QRect(left, contents.y(), captionWidth, contents.height());
    QProxyStyle::drawControl(element, &caption, painter, widget);

    QStyleOptionButton picture(*button);
    picture.text.clear();
    picture.rect =
        QRect(left + captionWidth + kIconSpacing, contents.y(), icon.width(), contents.height());
    QProxyStyle::drawControl(element, &picture, painter, widget);
}
