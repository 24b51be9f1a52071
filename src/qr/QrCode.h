#pragma once
// The modules of a QR code for one text, made by libqrencode: the window draws them
// and the command line prints them as half blocks. The text goes in as bytes, in
// the byte mode, so what a scanner reads back is exactly the text given.

#include <QByteArray>
#include <vector>

class QrCode final {
public:
    // Throws UserError when the text is too long for the largest QR code.
    static QrCode Of(const QByteArray& text);

    // Modules per side, quiet zone not included.
    int Size() const { return m_size; }
    // Whether the module at column x and row y is dark; outside the code, none is.
    bool IsDark(int x, int y) const;

private:
    QrCode(int size, std::vector<bool> dark) : m_size(size), m_dark(std::move(dark)) {}

    int m_size;
    std::vector<bool> m_dark; // row by row
};

// The light margin scanners need around a code, in modules.
inline constexpr int kQrQuietZone = 4;
