#include "ui/look/DeferredIcon.h"

#include <QIconEngine>
#include <memory>
#include <optional>

namespace {

class DeferredIconEngine final : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make)
        : m_state(std::make_shared<State>(State{std::move(make), std::nullopt})) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return Icon().pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    // Not null, unread: widgets ask as they are laid out (a tool button without a
    // picture would show its text), and a deferred icon is one known to have pictures.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    // Copies share what was read: an icon is read once however often it is copied.
    QIconEngine* clone() const override { return new DeferredIconEngine(m_state); }

private:
    struct State {
        std::function<QIcon()> Make;
        std::optional<QIcon> Made;
    };
    explicit DeferredIconEngine(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    const QIcon& Icon() {
        if (!m_state->Made) {
            m_state->Made = m_state->Make();
            m_state->Make = nullptr;
        }
        return *m_state->Made;
    }

    std::shared_ptr<State> m_state;
};

} // namespace

QIcon DeferredIcon(std::function<QIcon()> make) {
    return QIcon(new DeferredIconEngine(std::move(make)));
}
