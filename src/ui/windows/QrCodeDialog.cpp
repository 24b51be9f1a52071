#include "ui/windows/QrCodeDialog.h"

#include "i18n/ResourceStrings.h"
#include "qr/QrCode.h"
#include "ui/platform/DialogFlags.h"
#include "ui/widgets/NamedWidget.h"

#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kSecondsWhenNeverCleared = 60;

// Whole pixels per module, so that no module blurs into its neighbour; about 360
// pixels across for a short password, never under 3 per module for a long one.
int PixelsPerModule(int modulesAcross) {
    return std::max(3, 360 / modulesAcross);
}

// Black on white whatever the style: scanners read dark modules on a light ground.
QImage ImageOf(const QrCode& code) {
    const int across = code.Size() + 2 * kQrQuietZone;
    QImage image(across, across, QImage::Format_Mono);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    for (int y = 0; y < across; ++y) {
        for (int x = 0; x < across; ++x) {
            image.setPixel(x, y, code.IsDark(x - kQrQuietZone, y - kQrQuietZone) ? 1 : 0);
        }
    }
    const int side = across * PixelsPerModule(across);
    return image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace

int QrCodeDialog::SecondsShown(int clipboardClearSeconds) {
    return clipboardClearSeconds > 0 ? clipboardClearSeconds : kSecondsWhenNeverCleared;
}

QrCodeDialog::QrCodeDialog(const QrCode& code, int seconds, QWidget* parent)
    : QDialog(parent, kDialogFlags), m_secondsLeft(seconds) {
    setObjectName(QStringLiteral("TFormQrCode"));
    setWindowTitle(ResourceText(rsQrCodeTitle));

    auto* picture = MakeNamed<QLabel>("Image_QrCode", this);
    picture->setPixmap(QPixmap::fromImage(ImageOf(code)));
    picture->setAlignment(Qt::AlignCenter);
    auto* warning = MakeNamed<QLabel>("Label_QrCodeWarning", ResourceText(rsQrCodeWarning), this);
    warning->setWordWrap(true);
    m_closesIn = MakeNamed<QLabel>("Label_QrCodeClosesIn", this);
    auto* buttons = MakeNamed<QDialogButtonBox>("Buttons_QrCode", QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    layout->addWidget(warning);
    layout->addWidget(m_closesIn);
    layout->addWidget(buttons);
    // The text wraps to the code's width rather than widening the dialog.
    warning->setMaximumWidth(picture->sizeHint().width());
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &QrCodeDialog::Tick);
    m_timer->start();
    ShowSecondsLeft();
}

void QrCodeDialog::Tick() {
    if (--m_secondsLeft <= 0) {
        m_timer->stop();
        reject();
        return;
    }
    ShowSecondsLeft();
}

void QrCodeDialog::ShowSecondsLeft() {
    m_closesIn->setText(FormatResourceText(rsQrCodeClosesIn, {QString::number(m_secondsLeft)}));
}
