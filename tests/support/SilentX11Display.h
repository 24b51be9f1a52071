#pragma once
// An X display that takes connections and never answers them: Qt's start hangs on
// it, as on a server or a bus that cannot answer, for the tests of the bounds on
// starting.

#include "files/Descriptors.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class SilentX11Display final {
public:
    // Tests of other processes may hold a number already: the next free one serves.
    SilentX11Display() {
        for (int attempt = 0; attempt < 200 && !m_ready; ++attempt) {
            m_number = 700 + (getpid() + attempt) % 200;
            const QByteArray name = "/tmp/.X11-unix/X" + QByteArray::number(m_number);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path + 1, name.constData(), static_cast<size_t>(name.size()));
            const auto length =
                static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
            m_socket.Reset(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
            m_ready =
                bind(m_socket.Get(), reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                listen(m_socket.Get(), 16) == 0;
        }
    }
    bool Ready() const { return m_ready; }
    QString Display() const { return QLatin1Char(':') + QString::number(m_number); }

private:
    int m_number = 0;
    Descriptor m_socket;
    bool m_ready = false;
};
