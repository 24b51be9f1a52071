// The clipboard helper that cannot take the clipboard: it gives up by itself within
// its bound, the run that waited ends with a message, and no helper stays behind.

#include "Polling.h"
#include "ProgramFolder.h"
#include "files/Descriptors.h"

#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// An X display that takes connections and never answers them: Qt's start hangs on it.
class SilentX11Display final {
public:
    SilentX11Display() : m_number(700 + getpid() % 200) {
        const QByteArray name = "/tmp/.X11-unix/X" + QByteArray::number(m_number);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, name.constData(), static_cast<size_t>(name.size()));
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        m_socket.Reset(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        m_ready = bind(m_socket.Get(), reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                  listen(m_socket.Get(), 16) == 0;
    }
    bool Ready() const { return m_ready; }
    QString Display() const { return QLatin1Char(':') + QString::number(m_number); }

private:
    int m_number;
    Descriptor m_socket;
    bool m_ready = false;
};

TEST(ClipboardHelperTest, HelperThatCannotTakeTheClipboardEndsAndIsReported) {
    const SilentX11Display display;
    ASSERT_TRUE(display.Ready());
    ProgramFolder program{"Words"};
    ASSERT_TRUE(program.Ready());
    const ProgramRun run =
        program.Run({QStringLiteral("--clipboard")},
                    {{QStringLiteral("DISPLAY"), display.Display()}}, false, 60000);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, QByteArray("brindle: Cannot put the passwords on the clipboard: the "
                                  "clipboard helper did not take the clipboard\n"));
    EXPECT_TRUE(WaitUntil([&] {
        return ProcessesRunning(program.FilePath(QStringLiteral("brindle")) +
                                QStringLiteral(" --serve-clipboard"))
            .isEmpty();
    })) << "a helper stayed behind";
}

} // namespace
