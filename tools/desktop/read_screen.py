#!/usr/bin/python3
"""Reads a program's windows through AT-SPI, as a screen reader does.

   read_screen.py APP                 every visible object of the program's
                                      windows, one per line: role, a tab, name
   read_screen.py APP --press NAME    presses the visible object called NAME
                                      through its accessible action

Waits up to 20 s for the program to show up on the accessibility bus.
"""
import sys
import time

import pyatspi


def find_app(name, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and (app.name or "").lower() == name.lower():
                return app
        time.sleep(0.2)
    return None


def visible(obj):
    return obj.getState().contains(pyatspi.STATE_VISIBLE)


def walk(obj):
    """The visible objects under obj, depth first, in the order the program gives."""
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is None or not visible(child):
            continue
        yield child
        yield from walk(child)


def press(app, name):
    for obj in walk(app):
        if obj.name != name:
            continue
        action = obj.queryAction()
        for i in range(action.nActions):
            if action.getName(i).lower() == "press":
                return action.doAction(i)
    return False


def main():
    if len(sys.argv) not in (2, 4) or (len(sys.argv) == 4 and sys.argv[2] != "--press"):
        print(__doc__, file=sys.stderr)
        return 2
    app = find_app(sys.argv[1])
    if app is None:
        print(f"no program called {sys.argv[1]} on the accessibility bus", file=sys.stderr)
        return 1
    if len(sys.argv) == 4:
        return 0 if press(app, sys.argv[3]) else 1
    for obj in walk(app):
        name = (obj.name or "").replace("\n", " ")
        print(f"{obj.getRoleName()}\t{name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
