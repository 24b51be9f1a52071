/*
 * Checks how a window's placement is kept as text and given back to the window. The text holds a
 * remember flag, left, top, width, height and a window state, separated by commas; TFormLocation
 * parses and writes it. TFormLocationTracker listens to a window, applies a remembered placement
 * when the window is shown, and records the current one when it closes or when the text is asked
 * for while it is visible. FakeWindow keeps plain fields and calls its listeners when a test
 * shows, closes or changes it.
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
    // The rectangle the window covers now. It is independent of normalBounds here, so a test that
    // maximizes the window has to set both itself.
    WindowRect bounds{200, 150, 600, 389};
    WindowRect normalBounds{200, 150, 600, 389};
    TWindowState state = wsNormal;
    bool visible = false;
    // Turned on by SetPositionDesigned alone, which lets tests tell whether a stored placement was
    // applied.
    bool positionDesigned = false;
    WindowRect desktop{0, 0, 1920, 1080};
    // Not owned: a listener has to remove itself before it is destroyed, or the next event would
    // call a dead object.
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
    void AddListener(TrackedWindowListener* listener) override { listeners.push_back(listener); }
    void RemoveListener(TrackedWindowListener* listener) override {
        listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
    }

    // Visible is set before the listeners are told, so one that asks the window gets the new
    // value. Listeners must not attach or detach during these calls, since that would invalidate
    // the loop's iterators.
    void Show() {
        visible = true;
        for (auto* listener : listeners) {
            listener->FormVisibleChanged();
        }
    }
    // FormClose goes out while the window still counts as visible, and the change to hidden is
    // reported afterwards; a listener can thus read the window before it disappears.
    void Close() {
        for (auto* listener : listeners) {
            listener->FormClose();
        }
        visible = false;
        for (auto* listener : listeners) {
            listener->FormVisibleChanged();
        }
    }
    // Changes the state without touching either rectangle.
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
    bool hasBounds;
};

void PrintTo(const TextCase& c, std::ostream* out) {
    PrintCase(out, c.name, "text", c.text, "writtenBack", c.writtenBack, "remember", c.remember,
              "hasBounds", c.hasBounds);
}

class PlacementTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(PlacementTextTest, ParsesAndWritesBack) {
    TFormLocation location;
    location.LoadFromString(QString::fromLatin1(GetParam().text));
    EXPECT_EQ(location.Remember, GetParam().remember);
    EXPECT_EQ(location.HasBounds, GetParam().hasBounds);
    // No window is involved, so this shows the text in its normal form and not a recorded
    // placement.
    EXPECT_EQ(location.SaveToString(), QString::fromLatin1(GetParam().writtenBack));
}

// The rectangle counts as a whole: "1,100,80,600" lacks the height, so all of it is dropped and
// "1" is written back. A missing or unreadable state becomes 0, and anything behind the sixth
// value is ignored. A first token such as "yes" is not taken as remembered and comes back as 0.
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
};

void PrintTo(const DesktopCase& c, std::ostream* out) {
    PrintCase(out, c.name, "desktop", c.desktop, "stored", c.stored, "expected", c.expected);
}

class MoveIntoDesktopTest : public testing::TestWithParam<DesktopCase> {};

TEST_P(MoveIntoDesktopTest, ShrinksThenMovesInside) {
    FakeWindow window;
    window.desktop = GetParam().desktop;
    // MoveIntoDesktop is static and works on the window's present bounds, so the stored rectangle
    // has to be put there first.
    window.bounds = GetParam().stored;
    TFormLocation::MoveIntoDesktop(window);
    EXPECT_EQ(window.bounds, GetParam().expected);
}

// OffTopRight: 1800 + 800 passes the right edge at 1920, so left becomes 1920 - 800 = 1120, and
// top rises from -50 to 0. Shrinking has to come first, as a width of 3000 would otherwise give a
// left of -1080. HugeNumbersStayInBounds adds up to 2147483600, just below the largest 32-bit int,
// and ends at 1920 - 600 = 1320 and 1080 - 400 = 680.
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
                    {1320, 680, 600, 400}}),
    CaseName);

TEST(FormLocationTrackerTest, AppliesARememberedPlacementWhenShown) {
    FakeWindow window;
    TFormLocationTracker tracker;
    // Loaded before a window is attached: the tracker holds the placement until the window is
    // shown.
    tracker.LoadFromString(QStringLiteral("1,100,80,640,400,2"));
    tracker.SetForm(&window);
    window.Show();
    EXPECT_TRUE(window.positionDesigned);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(window.bounds, (WindowRect{100, 80, 640, 400}));
    EXPECT_EQ(window.normalBounds, (WindowRect{100, 80, 640, 400}));
    EXPECT_EQ(window.state, wsMaximized);
}

TEST(FormLocationTrackerTest, StoredMinimizedStateOpensNormal) {
    FakeWindow window;
    TFormLocationTracker tracker(&window);
    // The last value 1 is the minimized state; the rectangle is still applied, but the window
    // opens as normal.
    tracker.LoadFromString(QStringLiteral("1,100,80,640,400,1"));
    window.Show();
    EXPECT_EQ(window.state, wsNormal);
    EXPECT_EQ(window.bounds, (WindowRect{100, 80, 640, 400}));
}

TEST(FormLocationTrackerTest, NotRememberedIsNotAppliedButRecordedOnClose) {
    FakeWindow window;
    TFormLocationTracker tracker(&window);
    tracker.LoadFromString(QStringLiteral("0,100,80,600,389,2"));
    window.Show();
    EXPECT_FALSE(window.positionDesigned);
    // normalBounds stays at its old value, so the expected text proves that a window in normal
    // state is recorded from its current bounds. The leading 0 survives, while the stored state 2
    // gives way to 0.
    window.bounds = {300, 310, 700, 500};
    window.Close();
    EXPECT_EQ(tracker.SaveToString(), QStringLiteral("0,300,310,700,500,0"));
}

TEST(FormLocationTrackerTest, RememberWithoutRectangleRecordsTheWindow) {
    FakeWindow window;
    TFormLocationTracker tracker(&window);
    tracker.LoadFromString(QStringLiteral("1"));
    window.Show();
    // There is no rectangle to apply, so the window keeps its own position although the flag is
    // set.
    EXPECT_FALSE(window.positionDesigned);
    window.bounds = {100, 80, 600, 389};
    // Still visible at shutdown: the text is recorded on the way out.
    EXPECT_EQ(tracker.SaveToString(), QStringLiteral("1,100,80,600,389,0"));
}

TEST(FormLocationTrackerTest, ClosedWhileMaximizedStoresTheNormalRectangle) {
    FakeWindow window;
    TFormLocationTracker tracker(&window);
    window.Show();
    // Had the tracker stored the current bounds, the next restore would give a normal window as
    // large as the desktop.
    window.normalBounds = {50, 60, 700, 450};
    window.bounds = {0, 0, 1920, 1080};
    window.ChangeState(wsMaximized);
    window.Close();
    EXPECT_EQ(tracker.SaveToString(), QStringLiteral("0,50,60,700,450,2"));
}

// The tracker has not seen this window in its normal state, so it does not trust normalBounds: the
// loaded 1,2,3,4 stays and just the state changes to 2. In the preceding test the window was shown
// as normal first.
TEST(FormLocationTrackerTest, WindowMaximizedSinceAttachingKeepsTheOldRectangle) {
    FakeWindow window;
    window.state = wsMaximized;
    TFormLocationTracker tracker(&window);
    tracker.LoadFromString(QStringLiteral("0,1,2,3,4,0"));
    window.Show();
    window.Close();
    EXPECT_EQ(tracker.SaveToString(), QStringLiteral("0,1,2,3,4,2"));
}

TEST(FormLocationTrackerTest, DetachesOnDestructionAndOnSetForm) {
    // Declared outside the block so that it outlives the tracker, whose destructor still calls
    // RemoveListener on it.
    FakeWindow window;
    {
        TFormLocationTracker tracker(&window);
        EXPECT_EQ(window.listeners.size(), 1u);
        tracker.SetForm(nullptr);
        EXPECT_TRUE(window.listeners.empty());
        // Attached once more, so that the destructor has a registration to remove.
        tracker.SetForm(&window);
    }
    EXPECT_TRUE(window.listeners.empty());
}

TEST(FormLocationTrackerTest, WithoutAWindowNothingIsRecorded) {
    TFormLocationTracker tracker;
    tracker.LoadFromString(QStringLiteral("1,100,80,600,389"));
    // Without a window there is nothing to place, which Apply reports with false; the loaded text
    // then comes back with its missing state filled in as 0.
    EXPECT_FALSE(tracker.Apply());
    EXPECT_EQ(tracker.SaveToString(), QStringLiteral("1,100,80,600,389,0"));
}

} // namespace
