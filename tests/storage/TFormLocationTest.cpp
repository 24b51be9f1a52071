/*
 * Tests how a window's placement is read from text, fitted into the desktop, applied when the
 * window is shown and written back. The text holds a remember flag, left, top, width, height and
 * state, separated by commas. FakeWindow stands in for the window: a test changes its fields and
 * fires its events, and TFormLocationTracker, attached as a listener, reacts through the
 * TrackedWindow interface. In the tracker tests the window is declared before the tracker, so it
 * is still alive when the tracker's destructor detaches.
 */
#include "CaseTables.h"
#include "storage/TFormLocationTracker.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

// Found by gtest through the argument's own namespace, so it stands outside the anonymous one.
void PrintTo(const WindowRect& rect, std::ostream* out) {
    *out << '{' << rect.Left << ", " << rect.Top << ", " << rect.Width << ", " << rect.Height
         << '}';
}

namespace {

// A window as the placement memory sees it, with the events a test fires by hand.
class FakeWindow final : public TrackedWindow {
public:
    // The current rectangle and the one used when not maximized start out equal but are set
    // separately, so a test can tell which of them was stored.
    WindowRect bounds{200, 150, 600, 389};
    WindowRect normalBounds{200, 150, 600, 389};
    TWindowState state = wsNormal;
    bool visible = false;
    // Set once the tracker decides the position itself; it stays false when a placement is not
    // applied.
    bool positionDesigned = false;
    WindowRect desktop{0, 0, 1920, 1080};
    WindowFrame frame; // none until a test tells it
    // Not owned. The event methods loop over this list directly, so a listener must not add or
    // remove itself while it handles an event.
    std::vector<TrackedWindowListener*> listeners;

    WindowRect Bounds() const override { return bounds; }
    void SetBounds(const WindowRect& value) override { bounds = value; }
    WindowRect NormalBounds() const override { return normalBounds; }
    void SetNormalBounds(const WindowRect& value) override { normalBounds = value; }
    TWindowState WindowState() const override { return state; }
    void SetWindowState(TWindowState value) override { state = value; }
    bool Visible() const override { return visible; }
    void SetPositionDesigned() override { positionDesigned = true; }
    WindowRect DesktopRect() const override { return desktop; }
    WindowFrame Frame() const override { return frame; }
    void AddListener(TrackedWindowListener* listener) override { listeners.push_back(listener); }
    void RemoveListener(TrackedWindowListener* listener) override {
        listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
    }

    // Visibility changes before the listeners are told, so Visible() already gives true inside
    // FormVisibleChanged.
    void Show() {
        visible = true;
        for (auto* listener : listeners) {
            listener->FormVisibleChanged();
        }
    }
    // Fires two events in order: FormClose while the window still counts as visible, then
    // FormVisibleChanged once it is hidden.
    void Close() {
        for (auto* listener : listeners) {
            listener->FormClose();
        }
        visible = false;
        for (auto* listener : listeners) {
            listener->FormVisibleChanged();
        }
    }
    // The window system frames the window, which meanwhile stands where it chose.
    void Framed(const WindowFrame& value, const WindowRect& meanwhile) {
        // Frame and rectangle are both in place before the event, so a listener sees the new frame
        // together with the position the window system chose.
        frame = value;
        bounds = meanwhile;
        for (auto* listener : listeners) {
            listener->FormFrameChanged();
        }
    }
    void ChangeState(TWindowState value) {
        state = value;
        for (auto* listener : listeners) {
            listener->FormWindowStateChange();
        }
    }
};

struct TextCase {
    const char* name;
    const char* text;
    const char* writtenBack; // what a run that shows no window writes back
    bool remember;
    // True only if all four numbers of the rectangle could be read.
    bool hasBounds;
};

void PrintTo(const TextCase& c, std::ostream* out) {
    PrintCase(out, c.name, "text", c.text, "writtenBack", c.writtenBack, "remember", c.remember,
              "hasBounds", c.hasBounds);
}

class PlacementTextTest : public testing::TestWithParam<TextCase> {};

// Loads and saves with no window involved, so the text written back shows just what the parser
// kept, in its regular form.
TEST_P(PlacementTextTest, ParsesAndWritesBack) {
    TFormLocation location;
    location.LoadFromString(QString::fromLatin1(GetParam().text));
    EXPECT_EQ(location.Remember, GetParam().remember);
    EXPECT_EQ(location.HasBounds, GetParam().hasBounds);
    EXPECT_EQ(location.SaveToString(), QString::fromLatin1(GetParam().writtenBack));
}

// The rectangle is kept whole or not at all: with "six" as its width the text shrinks to "1",
// state included. A missing or unreadable state becomes 0, tokens after the sixth are dropped, and
// "yes" as the first token counts as not remembered, though its rectangle is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementTextTest,
    testing::Values(
        TextCase{"Empty", "", "0", false, false}, TextCase{"RememberAlone", "1", "1", true, false},
        TextCase{"Full", "1,417,236,600,389,0", "1,417,236,600,389,0", true, true},
        TextCase{"NotRememberedButKept", "0,100,80,600,389,2", "0,100,80,600,389,2", false, true},
        TextCase{"NoStateReadsAsNormal", "1,100,80,600,389", "1,100,80,600,389,0", true, true},
        TextCase{"NoHeightNoRectangle", "1,100,80,600", "1", true, false},
        TextCase{"WordInRectangle", "1,100,80,six,389,0", "1", true, false},
        TextCase{"BadStateReadsAsNormal", "1,1,2,3,4,x", "1,1,2,3,4,0", true, true},
        TextCase{"NegativesKept", "1,-5,-6,7,8,1,extra", "1,-5,-6,7,8,1", true, true},
        TextCase{"OtherFirstTokenNotRemembered", "yes,1,2,3,4", "0,1,2,3,4,0", false, true}),
    CaseName);

struct DesktopCase {
    const char* name;
    WindowRect desktop;
    WindowRect stored;
    WindowRect expected;
    // All zero unless a case gives one, so the cases without it test the plain rectangle.
    WindowFrame frame{};
};

void PrintTo(const DesktopCase& c, std::ostream* out) {
    PrintCase(out, c.name, "desktop", c.desktop, "stored", c.stored, "expected", c.expected);
}

// openbox's frame: one pixel at the sides, a title bar of 20 above, 5 below.
constexpr WindowFrame kFrame{1, 20, 1, 5};

class MoveIntoDesktopTest : public testing::TestWithParam<DesktopCase> {};

// Size is settled before position: a window that is too large is first cut to the desktop, and
// only then can moving it bring every edge inside.
TEST_P(MoveIntoDesktopTest, ShrinksThenMovesInside) {
    FakeWindow window;
    window.desktop = GetParam().desktop;
    window.bounds = GetParam().stored;
    window.frame = GetParam().frame;
    TFormLocation::MoveIntoDesktop(window);
    EXPECT_EQ(window.bounds, GetParam().expected);
}

// Worked through for the framed cases: the sides take 1 + 1 and the top and bottom 20 + 5. At the
// right edge left becomes 1280 - 800 - 2 = 478, at the bottom top becomes 1024 - 389 - 25 = 610,
// and the largest inner size is 1278 by 999. Without a frame, 1920 - 800 gives 1120.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveIntoDesktopTest,
    testing::Values(
        DesktopCase{"OffTopRight", {0, 0, 1920, 1080}, {1800, -50, 800, 600}, {1120, 0, 800, 600}},
        DesktopCase{
            "LargerThanDesktop", {0, 0, 1920, 1080}, {0, 0, 3000, 2000}, {0, 0, 1920, 1080}},
        DesktopCase{"AlreadyInside", {0, 0, 1920, 1080}, {10, 20, 300, 200}, {10, 20, 300, 200}},
        DesktopCase{"TwoMonitorsOnlyTheBoundingRectangleCounts",
                    {0, 0, 3200, 1080},
                    {2000, 1050, 400, 300},
                    {2000, 780, 400, 300}},
        DesktopCase{"HugeNumbersStayInBounds",
                    {0, 0, 1920, 1080},
                    {2147483000, 2147483000, 600, 400},
                    {1320, 680, 600, 400}},
        // Left and top are the frame's, width and height the inner window's.
        DesktopCase{"FramedOffTopRight",
                    {0, 0, 1280, 1024},
                    {1800, -50, 800, 600},
                    {478, 0, 800, 600},
                    kFrame},
        DesktopCase{"FramedLargerThanDesktop",
                    {0, 0, 1280, 1024},
                    {0, 0, 3000, 2000},
                    {0, 0, 1278, 999},
                    kFrame},
        DesktopCase{"FramedBelowTheBottom",
                    {0, 0, 1280, 1024},
                    {900, 900, 600, 389},
                    {678, 610, 600, 389},
                    kFrame},
        DesktopCase{"FramedAlreadyInside",
                    {0, 0, 1280, 1024},
                    {10, 0, 600, 389},
                    {10, 0, 600, 389},
                    kFrame}),
    CaseName);

TEST(FormLocationTrackerTest, AppliesARememberedPlacementWhenShown) {
    FakeWindow window;
    TFormLocationTracker tracker;
    tracker.LoadFromString(QStringLiteral("1,100,80,640,400,2"));
    // The text was loaded before there was a window; attaching one later must still lead to the
    // placement being applied on showing.
    tracker.SetForm(&window);
    window.Show();
    EXPECT_TRUE(window.positionDesigned);
    EXPECT_EQ(window.bounds, (WindowRect{100, 80, 640, 400}));
    // The normal rectangle is set as well as the current one, so that leaving the maximized state
    // has the stored placement to return to.
    EXPECT_EQ(window.normalBounds, (WindowRect{100, 80, 640, 400}));
    EXPECT_EQ(window.state, wsMaximized);
}

// The frame is told only after the window was shown, and the window stands wherever
// the window system put it meanwhile: the stored placement is fitted again, frame and
// all, and that is what is written back.
TEST(FormLocationTrackerTest, FrameToldAfterShowingFitsTheStoredPlacementAgain) {
    FakeWindow window;
    window.desktop = {0, 0, 1280, 1024};
    TFormLocationTracker tracker(&window);
    tracker.LoadFromString(QStringLiteral("1,1800,-50,800,600,0"));
    window.Show();
    EXPECT_EQ(window.bounds, (WindowRect{480, 0, 800, 600})) << "no frame known yet";
    window.Framed(kFrame, {-1, -20, 800, 600});
    // Fitted from the stored 1800, -50 and not from the -1, -20 where the window stood: 1280 - 800
    // - 2 = 478, and the top is held at 0.
    EXPECT_EQ(window.bounds, (WindowRect{478, 0, 800, 600}));
    window.Framed({2, 24, 2, 2}, {100, 100, 800, 600}); // a later frame is the user's business
    EXPECT_EQ(window.bounds, (WindowRect{100, 100, 800, 600}));
    window.Close();
    EXPECT_EQ(tracker.SaveToString(), QStringLiteral("1,100,100,800,600,0"));
}

// With the frame known on showing, one fitting is enough: left 1280 - 600 - 2 = 678, top 1024 -
// 389 - 25 = 610. A frame event after that must leave the window where it is.
TEST(FormLocationTrackerTest, FrameKnownWhenShownIsFittedAtOnce) {
    FakeWindow window;
    window.desktop = {0, 0, 1280, 1024};
    window.frame = kFrame;
    TFormLocationTracker tracker(&window);
    tracker.LoadFromString(QStringLiteral("1,900,900,600,389,0"));
    window.Show();
    EXPECT_EQ(window.bounds, (WindowRect{678, 610, 600, 389}));
    window.Framed(kFrame, {5, 5, 600, 389}); // nothing is pending
    EXPECT_EQ(window.bounds, (WindowRect{5, 5, 600, 389}));
}

// State 1 is minimized. Opening that way would hide the window from the user, so the rectangle is
// applied but the state becomes normal.
TEST(FormLocationTrackerTest, StoredMinimizedStateOpensNormal) {
    FakeWindow window;
    TFormLocationTracker tracker(&window);
    tracker.LoadFromString(QStringLiteral("1,100,80,640,400,1"));
    window.Show();
    EXPECT_EQ(window.state, wsNormal);
    EXPECT_EQ(window.bounds, (WindowRect{100, 80, 640, 400}));
}

// The flag governs applying, not recording. The stored maximized state is ignored on showing, and
// closing replaces both rectangle and state with the window's own while the flag stays 0.
TEST(FormLocationTrackerTest, NotRememberedIsNotAppliedButRecordedOnClose) {
    FakeWindow window;
    TFormLocationTracker tracker(&window);
    tracker.LoadFromString(QStringLiteral("0,100,80,600,389,2"));
    window.Show();
    EXPECT_FALSE(window.positionDesigned);
    window.bounds = {300, 310, 700, 500};
    window.Close();
    EXPECT_EQ(tracker.SaveToString(), QStringLiteral("0,300,310,700,500,0"));
}

// There is no rectangle to apply, so the window keeps its own position on showing, yet the flag
// survives and the next text carries a full placement.
TEST(FormLocationTrackerTest, RememberWithoutRectangleRecordsTheWindow) {
    FakeWindow window;
    TFormLocationTracker tracker(&window);
    tracker.LoadFromString(QStringLiteral("1"));
    window.Show();
    EXPECT_FALSE(window.positionDesigned);
    window.bounds = {100, 80, 600, 389};
    // Still visible at shutdown: the text is recorded on the way out.
    EXPECT_EQ(tracker.SaveToString(), QStringLiteral("1,100,80,600,389,0"));
}

// The full-screen rectangle must not be stored, or the window would come back at that size when it
// is no longer maximized. The text takes normalBounds and state 2; with nothing loaded, the flag
// is 0.
TEST(FormLocationTrackerTest, ClosedWhileMaximizedStoresTheNormalRectangle) {
    FakeWindow window;
    TFormLocationTracker tracker(&window);
    window.Show();
    window.normalBounds = {50, 60, 700, 450};
    window.bounds = {0, 0, 1920, 1080};
    window.ChangeState(wsMaximized);
    window.Close();
    EXPECT_EQ(tracker.SaveToString(), QStringLiteral("0,50,60,700,450,2"));
}

TEST(FormLocationTrackerTest, WindowMaximizedSinceAttachingKeepsTheOldRectangle) {
    FakeWindow window;
    // Set before the tracker attaches, so the tracker never sees the window in its normal state.
    // The window's normal rectangle, 200, 150, 600, 389, is then not recorded: the loaded 1, 2, 3,
    // 4 stays and only the state changes to 2.
    window.state = wsMaximized;
    TFormLocationTracker tracker(&window);
    tracker.LoadFromString(QStringLiteral("0,1,2,3,4,0"));
    window.Show();
    window.Close();
    EXPECT_EQ(tracker.SaveToString(), QStringLiteral("0,1,2,3,4,2"));
}

TEST(FormLocationTrackerTest, DetachesOnDestructionAndOnSetForm) {
    FakeWindow window;
    {
        TFormLocationTracker tracker(&window);
        EXPECT_EQ(window.listeners.size(), 1u);
        tracker.SetForm(nullptr);
        EXPECT_TRUE(window.listeners.empty());
        // Attached again so that the destructor at the end of this block has a listener to remove.
        tracker.SetForm(&window);
    }
    EXPECT_TRUE(window.listeners.empty());
}

// Apply reports false when there is no window, and saving then gives back the loaded placement,
// with the missing state filled in as 0.
TEST(FormLocationTrackerTest, WithoutAWindowNothingIsRecorded) {
    TFormLocationTracker tracker;
    tracker.LoadFromString(QStringLiteral("1,100,80,600,389"));
    EXPECT_FALSE(tracker.Apply());
    EXPECT_EQ(tracker.SaveToString(), QStringLiteral("1,100,80,600,389,0"));
}

} // namespace
