/*
 * Encodes bytes with libqrencode and keeps the modules as one bit each. Of copies the library's
 * result, which is freed on every way out, so a QrCode holds no library memory. IsDark answers for
 * any coordinates, which lets callers walk the quiet zone without checks of their own.
 */
#include "qr/QrCode.h"

#include "i18n/ResourceStrings.h"
#include "text/UserError.h"

#include <cerrno>
#include <memory>
#include <new>
#include <qrencode.h>

namespace {

struct QrCodeFree {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

} // namespace

QrCode QrCode::Of(const QByteArray& text) {
    // Level M: a smudged or glared screen still reads, and a long password still fits.
    errno = 0;
    // Version 0 lets the library choose the smallest size that fits.
    const std::unique_ptr<QRcode, QrCodeFree> code(QRcode_encodeData(
        static_cast<int>(text.size()), reinterpret_cast<const unsigned char*>(text.constData()), 0,
        QR_ECLEVEL_M));
    if (!code) {
        // A null result does not say why, so errno, cleared before the call, separates exhausted
        // memory from unsuitable text.
        if (errno == ENOMEM) {
            throw std::bad_alloc();
        }
        throw UserError(ResourceText(rsQrCodeTooLong));
    }
    const int size = code->width;
    std::vector<bool> dark(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (std::size_t module = 0; module < dark.size(); ++module) {
        dark[module] = (code->data[module] & 1U) != 0; // the lowest bit: dark
    }
    return QrCode(size, std::move(dark));
}

bool QrCode::IsDark(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_size || y >= m_size) {
        return false;
    }
    return m_dark[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_size) +
                  static_cast<std::size_t>(x)];
}
