// A stored placement applied on a real desktop with a window manager (openbox, whose
// frame has a title bar): the whole frame lands inside the screen, and what is
// written back at the end is the placement that was applied (the frame's left and
// top, the inner window's size), so the next start opens the window where this one did.
// A stored size below the window's minimum grows to it.

#include "CaseTables.h"
#include "ProgramFolder.h"
#include "X11Desktop.h"

#include <QRect>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

// Found by gtest through the argument's own namespace.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& rect, std::ostream* out) {
    *out << '{' << rect.x() << ", " << rect.y() << ", " << rect.width() << ", " << rect.height()
         << '}';
}
QT_END_NAMESPACE

namespace {

const QRect kScreen(0, 0, 1280, 1024);

struct FramePlacementCase {
    const char* name;
    const char* stored;
    QSize inner;       // the inner window's size; empty: the screen less the frame
    bool atRightEdge;  // else where stored, or at the left edge
    bool atBottomEdge; // else at the top edge
    friend void PrintTo(const FramePlacementCase& c, std::ostream* out) {
        PrintCase(out, c.name, "stored", c.stored, "atRightEdge", c.atRightEdge, "atBottomEdge",
                  c.atBottomEdge);
    }
};

class FramePlacementTest : public testing::TestWithParam<FramePlacementCase> {
protected:
    static void SetUpTestSuite() { s_desktop = std::make_unique<X11Desktop>(); }
    static void TearDownTestSuite() { s_desktop.reset(); }

    void SetUp() override {
        ASSERT_TRUE(s_desktop->Ready()) << s_desktop->Problem().toStdString();
        ASSERT_TRUE(m_program.Ready());
    }
    void TearDown() override {
        if (m_window.state() != QProcess::NotRunning) {
            m_window.kill();
            m_window.waitForFinished();
        }
    }

    // Starts the window with this stored placement; its id once the window manager
    // has framed it.
    QByteArray StartWith(const QByteArray& placement) {
        m_program.Folder().Write(QStringLiteral("Settings.ini"),
                                 "[Location]\r\nMain=" + placement + "\r\n");
        m_window.setProcessEnvironment(s_desktop->Environment());
        m_window.setWorkingDirectory(m_program.Folder().Path());
        m_window.start(m_program.FilePath(QStringLiteral("brindle")));
        const QByteArray id = s_desktop->WaitForWindow(QStringLiteral("Brindle"));
        WaitUntil([&] { return s_desktop->FrameGeometry(id).isValid(); });
        return id;
    }

    // The smallest inner size the window asks the window manager for: what its content
    // needs in this desktop's fonts, so a stored size below it grows to it.
    static QSize MinimumSize(const QByteArray& id) {
        const QRegularExpression minimum(QStringLiteral("minimum size: (\\d+) by (\\d+)"));
        const QRegularExpressionMatch match = minimum.match(QString::fromLatin1(s_desktop->Tool(
            QStringLiteral("xprop"),
            {QStringLiteral("-id"), QString::fromLatin1(id), QStringLiteral("WM_NORMAL_HINTS")})));
        return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt())
                                : QSize();
    }

    // Where the frame must end up, from the frame's extents around the inner window.
    static QRect ExpectedFrame(const FramePlacementCase& c, const QRect& frame, const QRect& inner,
                               const QSize& minimum) {
        const QSize around = frame.size() - inner.size();
        if (c.inner.isEmpty()) {
            return kScreen;
        }
        const QSize outer = c.inner.expandedTo(minimum) + around;
        const int left = c.atRightEdge ? kScreen.width() - outer.width() : 0;
        const int top = c.atBottomEdge ? kScreen.height() - outer.height() : 0;
        return {QPoint(left, top), outer};
    }

    static std::unique_ptr<X11Desktop> s_desktop;
    ProgramFolder m_program{"Words"};
    QProcess m_window;
};

std::unique_ptr<X11Desktop> FramePlacementTest::s_desktop;

TEST_P(FramePlacementTest, TheWholeFrameIsInsideAndTheAppliedPlacementIsWrittenBack) {
    const FramePlacementCase& c = GetParam();
    const QByteArray id = StartWith(c.stored);
    ASSERT_FALSE(id.isEmpty());
    QRect frame;
    QRect inner;
    QRect expected;
    const QSize minimum = MinimumSize(id);
    ASSERT_FALSE(minimum.isEmpty()) << "the window asks for a minimum size";
    // The window manager frames the window first; the program then fits it again.
    EXPECT_TRUE(WaitUntil([&] {
        frame = s_desktop->FrameGeometry(id);
        inner = s_desktop->InnerGeometry(id);
        expected = ExpectedFrame(c, frame, inner, minimum);
        return frame == expected;
    })) << "frame "
        << testing::PrintToString(frame) << ", expected " << testing::PrintToString(expected);
    EXPECT_GE(inner.top() - frame.top(), 10) << "the title bar is part of the frame";
    EXPECT_TRUE(kScreen.contains(frame));

    s_desktop->CloseGracefully(id);
    ASSERT_TRUE(m_window.waitForFinished(20000));
    const QByteArray settings = m_program.Folder().Read(QStringLiteral("Settings.ini"));
    const QRegularExpression stored(
        QStringLiteral("Main=1,(-?\\d+),(-?\\d+),(\\d+),(\\d+),0\\r\\n"));
    const QRegularExpressionMatch match = stored.match(QString::fromLatin1(settings));
    ASSERT_TRUE(match.hasMatch()) << settings.toStdString();
    EXPECT_EQ(QRect(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                    match.captured(4).toInt()),
              QRect(frame.topLeft(), inner.size()))
        << "the frame's left and top, the inner window's size";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FramePlacementTest,
    testing::Values(
        FramePlacementCase{"OffTheTopRight", "1,1800,-50,800,600,0", {800, 600}, true, false},
        FramePlacementCase{"LargerThanTheScreen", "1,0,0,3000,2000,0", {}, false, false},
        FramePlacementCase{"BelowTheBottom", "1,900,900,600,389,0", {600, 389}, true, true}),
    CaseName);

} // namespace
