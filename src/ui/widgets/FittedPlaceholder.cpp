#include "ui/widgets/FittedPlaceholder.h"

#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// Lives as the field's child and refits the placeholder as the field is resized.
class PlaceholderFitter final : public QObject {
public:
    PlaceholderFitter(QLineEdit& field, QString placeholder)
        : QObject(&field), m_field(field), m_placeholder(std::move(placeholder)) {
        field.installEventFilter(this);
        field.setToolTip(m_placeholder);
        field.setPlaceholderText(m_placeholder);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A hidden field has no width of its own yet: it is fitted once shown.
        if (watched == &m_field && m_field.isVisible() &&
            (event->type() == QEvent::Resize || event->type() == QEvent::FontChange ||
             event->type() == QEvent::Show)) {
            Fit();
        }
        return false;
    }

private:
    void Fit() {
        QStyleOptionFrame option;
        option.initFrom(&m_field);
        const QRect text =
            m_field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &m_field);
        const QMargins margins = m_field.textMargins();
        // The line edit keeps two pixels on each side of its text.
        const int width = text.width() - margins.left() - margins.right() - 4;
        m_field.setPlaceholderText(
            m_field.fontMetrics().elidedText(m_placeholder, Qt::ElideRight, width));
    }

    QLineEdit& m_field;
    QString m_placeholder;
};

} // namespace

void FitPlaceholder(QLineEdit& field, const QString& placeholder) {
    new PlaceholderFitter(field, placeholder); // owned by the field
}
