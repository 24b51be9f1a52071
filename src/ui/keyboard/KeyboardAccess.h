#pragma once
// Everything a keyboard user needs in the main window, installed once it is built
// and translated: Tab and Shift+Tab leave the password list (no tab character is
// typed), the window's shortcuts work from every control, Enter presses the focused
// button, F10 opens the menu bar, and menus, tabs, buttons and check boxes get
// access keys.

class QMainWindow;

void InstallKeyboardAccess(QMainWindow& window);
