#include "ui/widgets/OneLineLabel.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <QtMath>
#include <algorithm>

OneLineLabel::OneLineLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    // The column decides the width; the line takes what it is given.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QString OneLineLabel::OneLine() const {
    return text().split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QStringLiteral("  "));
}

QString OneLineLabel::ShownText(int width) const {
    return fontMetrics().elidedText(OneLine(), Qt::ElideRight, width);
}

void OneLineLabel::KeepRoomFor(const QString& line) {
    const QMargins margins = contentsMargins();
    // Up to the next pixel: the line is shortened when it takes a fraction more.
    const int width = qCeil(QFontMetricsF(font(), this).horizontalAdvance(line));
    setMinimumWidth(std::max(minimumWidth(), width + margins.left() + margins.right()));
}

QSize OneLineLabel::sizeHint() const {
    const QMargins margins = contentsMargins();
    return {fontMetrics().horizontalAdvance(OneLine()) + margins.left() + margins.right(),
            fontMetrics().height() + margins.top() + margins.bottom()};
}

QSize OneLineLabel::minimumSizeHint() const {
    return {0, sizeHint().height()};
}

bool OneLineLabel::event(QEvent* event) {
    // The whole text, when the line had to shorten it and no tooltip of its own is set.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const QString whole = text();
        if (ShownText(contentsRect().width()) != OneLine() || whole.contains(QLatin1Char('\n'))) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), whole, this);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QLabel::event(event);
}

void OneLineLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRect area = contentsRect();
    style()->drawItemText(&painter, area,
                          QStyle::visualAlignment(layoutDirection(), alignment()) |
                              Qt::TextSingleLine,
                          palette(), isEnabled(), ShownText(area.width()), foregroundRole());
}
