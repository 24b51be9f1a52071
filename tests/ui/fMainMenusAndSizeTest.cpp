// The main window's menus and shortcuts, its size at opening, its icon and the About
// window it opens.

#include "CaseTables.h"
#include "FormMainFixture.h"
#include "Polling.h"

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

struct MenuCase {
    const char* menu;
    QStringList items; // caption, then "|" and the shortcut when it has one; "-" is a separator
};

void PrintTo(const MenuCase& c, std::ostream* out) {
    PrintCase(out, c.menu, "items", c.items);
}

TEST_F(FormMainTest, MenusHoldTheirActionsCaptionsAndShortcuts) {
    const QList<MenuCase> expected{
        {"MI_File",
         {QStringLiteral("&Save passwords|Ctrl+S"), QStringLiteral("-"),
          QStringLiteral("S&ettings"), QStringLiteral("-"), QStringLiteral("&Close|Alt+F4")}},
        {"MI_Actions",
         {QStringLiteral("&Generate passwords|F5"), QStringLiteral("-"),
          QStringLiteral("&Fit to strength\u2026"), QStringLiteral("-"),
          QStringLiteral("&Check uniqueness"), QStringLiteral("Convert &to upper case|Ctrl+U"),
          QStringLiteral("Convert to &lower case|Ctrl+L"),
          QStringLiteral("Convert to &random case|Ctrl+R"), QStringLiteral("-"),
          QStringLiteral("&Show as QR code"), QStringLiteral("Clear clipboard &now")}},
        {"MI_Profiles",
         {QStringLiteral("&Save as profile\u2026"), QStringLiteral("&Delete profile\u2026")}},
        {"MI_Language",
         {QStringLiteral("&Original (English)"), QStringLiteral("-"),
          QStringLiteral("&How to translate?")}},
        {"MI_Help",
         {QStringLiteral("&Website (online)"), QStringLiteral("&Forum (online)"),
          QStringLiteral("-"), QStringLiteral("&Command Line Use"), QStringLiteral("-"),
          QStringLiteral("&Version History"), QStringLiteral("&About|Shift+F1")}},
    };
    QStringList menus;
    for (const QAction* action : Form().menuBar()->actions()) {
        menus.append(action->menu()->objectName() + QLatin1Char('=') + action->text());
    }
    EXPECT_EQ(
        menus,
        (QStringList{QStringLiteral("MI_File=&File"), QStringLiteral("MI_Actions=&Actions"),
                     QStringLiteral("MI_Profiles=&Profiles"),
                     QStringLiteral("MI_Language=&Language"), QStringLiteral("MI_Help=&Help")}));
    for (const MenuCase& menu : expected) {
        QStringList items;
        for (const QAction* action : Opened(menu.menu)->actions()) {
            QString item = action->isSeparator() ? QStringLiteral("-") : action->text();
            if (!action->shortcut().isEmpty()) {
                item += QLatin1Char('|') + action->shortcut().toString();
            }
            items.append(item);
        }
        EXPECT_EQ(items, menu.items) << testing::PrintToString(menu);
    }
    auto* selectAll = Find<QAction>("ActionSelectAll");
    EXPECT_EQ(selectAll->shortcut().toString(), QStringLiteral("Ctrl+A"));
    EXPECT_TRUE(selectAll->associatedObjects().size() == 1) << "in no menu, on the window only";
}

// The designed 600 by 389 is a floor: the content, with a list as wide as a pass
// phrase, needs more in every shipped language (fMainLayoutTest holds the content).
TEST_F(FormMainTest, OpensAtTheDesignedSizeOrTheContentsMinimumWhicheverIsLarger) {
    EXPECT_EQ(Form().size(), Form().minimumSize().expandedTo(QSize(600, 389)));
    EXPECT_GT(Form().minimumWidth(), 600);
    EXPECT_GT(Form().minimumHeight(), 389);
    EXPECT_EQ(Find<QPushButton>("BB_Generate")->text(), QStringLiteral("&Generate passwords"));
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("Brindle"));
    EXPECT_EQ(Form().focusWidget(), Find<QPushButton>("BB_Generate")) << "focused at launch";
}

// The window icon, which the window manager reads as it frames the window, is set once
// the window has been painted, and setting it then changes no size the window was
// laid out with.
TEST_F(FormMainTest, WindowIconComesAfterTheFirstPaintAndChangesNoSize) {
    EXPECT_FALSE(Find<QToolButton>("SpeedButton_SelectWordListFile")->icon().isNull());
    QLayout* layout = Form().centralWidget()->layout();
    const QSize layoutBefore = layout->minimumSize();
    const QSize windowMinimum = Form().minimumSize();
    EXPECT_TRUE(Form().windowIcon().isNull());

    Form().show();
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return !Form().windowIcon().isNull();
    }));
    EXPECT_EQ(Form().windowIcon().availableSizes(),
              (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
    layout->invalidate();
    EXPECT_EQ(layout->minimumSize(), layoutBefore);
    EXPECT_EQ(Form().minimumSize(), windowMinimum);
}

TEST_F(FormMainTest, AboutTwiceShowsOneWindow) {
    Form().show();
    Find<QAction>("ActionAbout")->trigger();
    Find<QAction>("ActionAbout")->trigger();
    int visibleAbout = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        visibleAbout +=
            window->objectName() == QLatin1String("TFormAbout") && window->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(visibleAbout, 1);
}

} // namespace
