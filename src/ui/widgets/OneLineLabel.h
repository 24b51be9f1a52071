#pragma once
// A label that keeps to one line: a text too long for its width is drawn shortened
// with an ellipsis and shown whole in its tooltip, and lines after the first are
// drawn after it on the same line. Its height never changes with its text, so a
// message that comes and goes takes no room from the controls above it.

#include <QLabel>

class OneLineLabel : public QLabel {
public:
    explicit OneLineLabel(QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The text as drawn in the given width.
    QString ShownText(int width) const;

    // A line that, shown alone, must never be shortened: the label's width stays at
    // least the line's, whatever its text is now.
    void KeepRoomFor(const QString& line);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString OneLine() const;
};
