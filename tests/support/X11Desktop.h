#pragma once
// A real X server (Xvfb), with a small window manager (openbox) unless a test wants
// the bare server, for the tests that need what only a real desktop does: Qt's X11
// key bindings, the clipboard, focus given by the window manager, minimizing and
// restoring. One per test suite.

#include "Polling.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>

class X11Desktop {
public:
    enum class WindowManager { None, Openbox };

    explicit X11Desktop(WindowManager windowManager = WindowManager::Openbox) {
        // Two servers starting at once can race for the same free display, and the
        // loser exits at once: it then tries the next one.
        for (int attempt = 0; attempt < 5 && m_display.isEmpty(); ++attempt) {
            m_server.start(QStringLiteral("Xvfb"),
                           {QStringLiteral("-displayfd"), QStringLiteral("1"),
                            QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp")});
            if (m_server.waitForReadyRead(20000)) {
                m_display = QLatin1Char(':') + QString::fromLatin1(m_server.readLine().trimmed());
            } else {
                m_server.waitForFinished(5000);
            }
        }
        if (m_display.isEmpty()) {
            m_problem = QStringLiteral("Xvfb gave no display number");
            return;
        }
        if (windowManager == WindowManager::None) {
            m_ready = true;
            return;
        }
        m_windowManager.setProcessEnvironment(Environment());
        m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        // The manager is ready once it has named itself on the root window; a loaded
        // machine may take long for that, so the bound is one of time, not of attempts.
        const bool named = WaitUntil(
            [this] {
                return m_windowManager.state() == QProcess::NotRunning ||
                       Tool(QStringLiteral("xprop"),
                            {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                           .contains("window id");
            },
            kReadyTimeoutMs);
        if (m_windowManager.state() == QProcess::NotRunning) {
            m_problem =
                QStringLiteral("openbox ended (status %1): %2")
                    .arg(m_windowManager.exitCode())
                    .arg(QString::fromLocal8Bit(m_windowManager.readAllStandardError().trimmed()));
        } else if (!named) {
            m_problem = QStringLiteral("openbox did not name itself on the root window in time");
        } else {
            m_ready = true;
        }
    }
    ~X11Desktop() {
        for (QProcess* process : {&m_windowManager, &m_server}) {
            process->terminate();
            process->waitForFinished(5000);
        }
    }
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    bool Ready() const { return m_ready; }
    // Why the desktop is not ready, for a test's failure message.
    QString Problem() const { return m_problem; }

    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        return environment;
    }

    // Runs a tool on the display and returns what it printed.
    QByteArray Tool(const QString& program, const QStringList& arguments,
                    const QByteArray& input = {}) const {
        QProcess process;
        process.setProcessEnvironment(Environment());
        process.start(program, arguments);
        process.write(input);
        process.closeWriteChannel();
        process.waitForFinished(20000);
        return process.readAllStandardOutput();
    }

    // Keys as xdotool names them ("Tab", "ctrl+u"), to the window with the focus. The
    // window takes them in order, after any earlier input: a caller waits for the effect
    // of the last key it needs, not for a time.
    void Keys(const QStringList& keys) const {
        Tool(QStringLiteral("xdotool"), QStringList{QStringLiteral("key")} + keys);
    }

    // The ids of the visible windows with this exact title, as they are now.
    QList<QByteArray> VisibleWindows(const QString& title) const {
        return Search({QStringLiteral("--name"), QLatin1Char('^') + title + QLatin1Char('$')});
    }
    // The ids of the process's visible windows, menus included (they have no title).
    QList<QByteArray> VisibleWindowsOf(qint64 processId) const {
        return Search({QStringLiteral("--pid"), QString::number(processId)});
    }

    // The id of the visible window with this exact title, waiting for it up to the bound.
    QByteArray WaitForWindow(const QString& title, int timeoutMs = kReadyTimeoutMs) const {
        QByteArray found;
        WaitUntil(
            [&] {
                found = VisibleWindows(title).value(0);
                return !found.isEmpty();
            },
            timeoutMs);
        return found;
    }

    // The window's place and size on the screen, as xdotool reports them.
    QRect Geometry(const QByteArray& window) const {
        QRect geometry;
        const QByteArray shell = Tool(QStringLiteral("xdotool"),
                                      {QStringLiteral("getwindowgeometry"),
                                       QStringLiteral("--shell"), QString::fromLatin1(window)});
        for (const QByteArray& line : shell.split('\n')) {
            const int value = line.mid(line.indexOf('=') + 1).toInt();
            if (line.startsWith("X=")) {
                geometry.moveLeft(value);
            } else if (line.startsWith("Y=")) {
                geometry.moveTop(value);
            } else if (line.startsWith("WIDTH=")) {
                geometry.setWidth(value);
            } else if (line.startsWith("HEIGHT=")) {
                geometry.setHeight(value);
            }
        }
        return geometry;
    }

    // The inner window where the server has it (xdotool's figures count a framed
    // window's offset twice).
    QRect InnerGeometry(const QByteArray& window) const {
        QRect inner;
        for (const QByteArray& line :
             Tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::fromLatin1(window)})
                 .split('\n')) {
            const QByteArray field = line.trimmed();
            const int value = field.mid(field.indexOf(':') + 1).trimmed().toInt();
            if (field.startsWith("Absolute upper-left X:")) {
                inner.moveLeft(value);
            } else if (field.startsWith("Absolute upper-left Y:")) {
                inner.moveTop(value);
            } else if (field.startsWith("Width:")) {
                inner.setWidth(value);
            } else if (field.startsWith("Height:")) {
                inner.setHeight(value);
            }
        }
        return inner;
    }

    // The window's frame as the window manager drew it, title bar included: the inner
    // window widened by the frame's extents; invalid until the window is framed.
    QRect FrameGeometry(const QByteArray& window) const {
        const QByteArray property =
            Tool(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::fromLatin1(window),
                                           QStringLiteral("_NET_FRAME_EXTENTS")});
        const QList<QByteArray> extents = property.mid(property.indexOf('=') + 1).split(',');
        if (!property.contains('=') || extents.size() != 4) {
            return {};
        }
        // left, right, top, bottom
        return InnerGeometry(window).adjusted(
            -extents[0].trimmed().toInt(), -extents[2].trimmed().toInt(),
            extents[1].trimmed().toInt(), extents[3].trimmed().toInt());
    }

    // Asks the window to close as the window manager's Alt+F4 does, so the program
    // ends as after a click on the frame's close button.
    void CloseGracefully(const QByteArray& window) const {
        Tool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                                         QString::fromLatin1(window)});
        Tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+F4")});
    }

    void Click(const QPoint& point) const {
        Tool(QStringLiteral("xdotool"),
             {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()),
              QStringLiteral("click"), QStringLiteral("1")});
    }
    // A click at a point of the window, wherever the window is by then: a window
    // manager or Qt may still move a window that has just come up.
    void ClickIn(const QByteArray& window, const QPoint& point) const {
        Tool(QStringLiteral("xdotool"),
             {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::fromLatin1(window),
              QString::number(point.x()), QString::number(point.y()), QStringLiteral("click"),
              QStringLiteral("1")});
    }

    // The clipboard's text as a user's paste would get it, and setting it from outside.
    QString Clipboard() const {
        return QString::fromUtf8(
            Tool(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                           QStringLiteral("clipboard")}));
    }
    // xclip's parent ends before the copy it leaves serving has surely taken the
    // clipboard: a copy made before that would be lost, so the text is waited for.
    bool SetClipboard(const QString& text) const {
        Tool(QStringLiteral("xclip"),
             {QStringLiteral("-i"), QStringLiteral("-selection"), QStringLiteral("clipboard")},
             text.toUtf8());
        return WaitUntil([&] { return Clipboard() == text; }, kReadyTimeoutMs, 10);
    }

    // The window's position on the screen, as "x,y".
    QByteArray Position(const QByteArray& window) const {
        const QByteArray shell = Tool(QStringLiteral("xdotool"),
                                      {QStringLiteral("getwindowgeometry"),
                                       QStringLiteral("--shell"), QString::fromLatin1(window)});
        QByteArray x;
        QByteArray y;
        for (const QByteArray& line : shell.split('\n')) {
            if (line.startsWith("X=")) {
                x = line.mid(2);
            } else if (line.startsWith("Y=")) {
                y = line.mid(2);
            }
        }
        return x + ',' + y;
    }

    // How long a desktop, a window or a program on it may take to be ready.
    static constexpr int kReadyTimeoutMs = 30000;

private:
    QList<QByteArray> Search(const QStringList& criteria) const {
        QList<QByteArray> windows =
            Tool(QStringLiteral("xdotool"),
                 QStringList{QStringLiteral("search"), QStringLiteral("--onlyvisible")} + criteria)
                .split('\n');
        windows.removeAll(QByteArray());
        return windows;
    }

    QProcess m_server;
    QProcess m_windowManager;
    QString m_problem;
    QString m_display;
    bool m_ready = false;
};
