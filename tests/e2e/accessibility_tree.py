#!/usr/bin/python3
"""Reads the main window of a running Brindle through AT-SPI, as a screen reader would.

Run on the display and session bus of the window, with the process id of the program.
On every tab asked for, it checks that each control a user can reach with the keyboard
has a role and a name, and that the objects expected are there with their exact names;
on the first it checks that the strength can be read and, when a spin box to change
is named, that a new value makes the strength's new text heard as a name change. Exit status 0 when all holds; 1 with
each offending object (role, name, path) on standard output; 2 when the window never
appeared in the tree.
"""

import argparse
import re
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

# Roles that say nothing about what a control is.
NO_ROLE = {pyatspi.ROLE_INVALID, pyatspi.ROLE_UNKNOWN}
# Far more than the window holds: a bound on a tree that would never end.
MAX_OBJECTS = 5000


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--pid", type=int, required=True, help="the program's process id")
    parser.add_argument("--tab", action="append", default=[], required=True,
                        help="a tab to select and check, by its exact name (repeatable)")
    parser.add_argument("--expect", action="append", default=[],
                        help="'TAB|ROLE|NAME': an object showing on that tab with that "
                             "role and exact name (repeatable)")
    parser.add_argument("--strength", required=True,
                        help="a regular expression the strength label's name or text holds")
    parser.add_argument("--announce-after",
                        help="the name of a spin box whose next value changes the strength")
    parser.add_argument("--timeout", type=float, default=20.0,
                        help="seconds to wait for each state of the window")
    return parser.parse_args()


def wait_for(condition, timeout):
    """The condition's first true value, polled until the timeout; else its last value."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.05)


def safe(call, default=None):
    """A call to the other process, which may fail while its window is changing."""
    try:
        return call()
    except Exception:  # GLib errors of a broken or slow D-Bus call
        return default


def role_name(accessible):
    return safe(accessible.getRoleName, "?")


def describe(accessible, path):
    """One line naming an object for a failure message: role, name and where it is."""
    states = safe(lambda: accessible.getState().getStates(), [])
    return "role=%r name=%r path=%s states=%s" % (
        role_name(accessible), safe(lambda: accessible.name, ""), path,
        ",".join(pyatspi.stateToString(s) for s in states))


def walk(root):
    """Every object under root with its path, depth first."""
    stack = [(root, "%s %r" % (role_name(root), safe(lambda: root.name, "")))]
    seen = 0
    while stack and seen < MAX_OBJECTS:
        accessible, path = stack.pop()
        seen += 1
        yield accessible, path
        count = safe(lambda: accessible.childCount, 0)
        for index in reversed(range(count)):
            child = safe(lambda: accessible.getChildAtIndex(index))
            if child is not None:
                stack.append((child, "%s / %s[%d] %r" % (
                    path, role_name(child), index, safe(lambda: child.name, ""))))


def is_showing(accessible):
    return safe(lambda: accessible.getState().contains(pyatspi.STATE_SHOWING), False)


def find_window(pid):
    """The program's showing top-level window, once it is in the tree."""
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(safe(lambda: desktop.childCount, 0)):
        application = safe(lambda: desktop.getChildAtIndex(index))
        if application is None or safe(application.get_process_id) != pid:
            continue
        # What the window shows changes under the test: read it afresh every time.
        safe(lambda: application.set_cache_mask(Atspi.Cache.NONE))
        for child in range(safe(lambda: application.childCount, 0)):
            window = safe(lambda: application.getChildAtIndex(child))
            if window is not None and safe(window.getRole) == pyatspi.ROLE_FRAME \
                    and is_showing(window):
                return window
    return None


def showing_objects(window):
    return [(a, p) for a, p in walk(window) if is_showing(a)]


def select_tab(window, name, timeout):
    """Selects the tab by its page tab's action; true once the tab is showing."""
    def tab():
        for accessible, _ in walk(window):
            if safe(accessible.getRole) == pyatspi.ROLE_PAGE_TAB and \
                    safe(lambda: accessible.name) == name:
                return accessible
        return None

    page = wait_for(tab, timeout)
    if page is None:
        return False

    # Qt marks no page tab selected: it names the tab list after its current tab.
    def selected():
        return safe(lambda: page.getState().contains(pyatspi.STATE_SELECTED), False) or \
            safe(lambda: page.parent.name) == name

    if not selected():
        action = safe(page.queryAction)
        if action is None or safe(lambda: action.nActions, 0) == 0:
            return False
        safe(lambda: action.doAction(0))
    return wait_for(selected, timeout)


def unnamed_controls(objects):
    """The showing, focusable objects without a role or without a name."""
    offending = []
    for accessible, path in objects:
        state = safe(accessible.getState)
        if state is None or not state.contains(pyatspi.STATE_FOCUSABLE):
            continue
        name = safe(lambda: accessible.name, "") or ""
        if safe(accessible.getRole) in NO_ROLE or not name.strip():
            offending.append(describe(accessible, path))
    return offending


def text_of(accessible):
    text = safe(accessible.queryText)
    if text is None:
        return ""
    return safe(lambda: text.getText(0, -1), "") or ""


def strength_problems(objects, pattern):
    """Nothing when a showing object says the strength; else the labels there are."""
    for accessible, _ in objects:
        said = (safe(lambda: accessible.name, ""), safe(lambda: accessible.description, ""),
                text_of(accessible))
        if any(pattern.search(text or "") for text in said):
            return []
    labels = [(a, p) for a, p in objects if safe(a.getRole) == pyatspi.ROLE_LABEL]
    return ["no showing object whose name, description or text matches %r; the labels are:"
            "\n    %s" % (pattern.pattern, "\n    ".join(describe(a, p) + " text=%r" % text_of(a)
                                                       for a, p in labels))]


def announcement_problems(window, spin_name, pattern, timeout):
    """Nothing when a new value of the named spin box makes a name change heard that
    says a strength not shown before; else what went wrong."""
    heard = []
    before = {safe(lambda: a.name, "") for a, _ in showing_objects(window)}

    def on_name_change(event):
        # The event carries the object; its new name is read back from it.
        name = safe(lambda: event.source.name, "") or ""
        if pattern.search(name) and name not in before:
            heard.append(name)

    spin = None
    for accessible, _ in showing_objects(window):
        if safe(accessible.getRole) == pyatspi.ROLE_SPIN_BUTTON and \
                safe(lambda: accessible.name) == spin_name:
            spin = accessible
    if spin is None:
        return ["no showing spin box named %r" % spin_name]
    value = safe(spin.queryValue)
    if value is None:
        return ["the spin box %r has no value to set" % spin_name]
    pyatspi.Registry.registerEventListener(on_name_change,
                                           "object:property-change:accessible-name")
    try:
        safe(lambda: setattr(value, "currentValue", value.currentValue + 1))
        context = GLib.MainContext.default()

        def any_heard():
            while context.iteration(False):
                pass
            return bool(heard)

        if not wait_for(any_heard, timeout):
            return ["no name change saying the strength was heard after %r changed" % spin_name]
    finally:
        pyatspi.Registry.deregisterEventListener(on_name_change,
                                                 "object:property-change:accessible-name")
    return []


def main():
    arguments = parse_arguments()
    window = wait_for(lambda: find_window(arguments.pid), arguments.timeout)
    if window is None:
        print("no showing window of process %d in the accessibility tree" % arguments.pid)
        return 2

    expected = {}
    for item in arguments.expect:
        tab, role, name = item.split("|", 2)
        expected.setdefault(tab, []).append((role, name))
    strength = re.compile(arguments.strength)

    failures = []
    for tab in arguments.tab:
        if not select_tab(window, tab, arguments.timeout):
            failures.append("tab %r: no page tab of that name could be selected" % tab)
            continue

        # The tab is selected; its controls show once the window has laid them out,
        # so the checks are read again until they hold or the time is up.
        def problems():
            objects = showing_objects(window)
            found = {(role_name(a), safe(lambda: a.name, "")) for a, _ in objects}
            found_problems = ["tab %r: no showing %s named %r" % (tab, role, name)
                              for role, name in expected.get(tab, [])
                              if (role, name) not in found]
            found_problems += ["tab %r: unnamed control: %s" % (tab, line)
                               for line in unnamed_controls(objects)]
            # The default parameters give a strength on the first tab.
            if tab == arguments.tab[0]:
                found_problems += ["tab %r: %s" % (tab, line)
                                   for line in strength_problems(objects, strength)]
            return found_problems, objects

        last = []

        def settled():
            last[:] = [problems()]
            return not last[0][0]

        if not wait_for(settled, arguments.timeout):
            tab_failures, objects = last[0]
            failures.extend(tab_failures)
            print("showing objects on tab %r:" % tab)
            for accessible, path in objects:
                print("  " + describe(accessible, path))

    if arguments.announce_after and not failures:
        # Back on the first tab, where the strength is checked.
        select_tab(window, arguments.tab[0], arguments.timeout)
        failures += announcement_problems(window, arguments.announce_after, strength,
                                          arguments.timeout)

    for failure in failures:
        print(failure)
    if not failures:
        print("every focusable control has a role and a name on the tabs %s" %
              ", ".join(repr(tab) for tab in arguments.tab))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
