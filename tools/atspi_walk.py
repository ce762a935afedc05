#!/usr/bin/python3
"""Counts what a screen reader finds in Tarnwell's windows.

Starts the program with the desktop's accessibility bus on, walks the
accessibility tree (AT-SPI) of the windows it shows at a few steps driven by
keys, and prints for each step the controls that take input or act, how many
of them have a name, and the unnamed ones.

Run it in an X session with a D-Bus session bus, for example:
  Xvfb :99 & openbox &   (DISPLAY=:99)
  dbus-run-session -- /usr/bin/python3 tools/atspi_walk.py build/src/app/tarnwell REPORT.LLR
"""

import os
import subprocess
import sys
import time

import pyatspi

# Roles a user operates: these need a name to be of use.
CONTROLS = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_LIST,
    pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_DOCUMENT_FRAME, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM,
    pyatspi.ROLE_RADIO_MENU_ITEM, pyatspi.ROLE_MENU, pyatspi.ROLE_PAGE_TAB,
}
# Where a report's content is read: the document and what it holds.
CONTENT = {pyatspi.ROLE_STATIC, pyatspi.ROLE_LABEL, pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_COLUMN_HEADER,
           pyatspi.ROLE_TABLE_COLUMN_HEADER}


def find_app(name, wait=20.0):
    end = time.monotonic() + wait
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name.lower() == name.lower():
                return app
        time.sleep(0.5)
    names = [app.name for app in pyatspi.Registry.getDesktop(0) if app is not None]
    sys.exit(f"no application {name!r} on the accessibility bus, only {names}")


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    try:
        count = node.childCount
    except Exception:
        return
    for i in range(min(count, 2000)):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def visible(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def count(app):
    controls, named, unnamed, content = 0, 0, [], 0
    for node in walk(app):
        try:
            role = node.getRole()
        except Exception:
            continue
        if role in CONTENT and node.name and any(a.getRole() == pyatspi.ROLE_DOCUMENT_FRAME
                                                  for a in ancestors(node)):
            content += 1
        if role not in CONTROLS or not visible(node):
            continue
        controls += 1
        if node.name.strip():
            named += 1
        else:
            unnamed.append(node.getRoleName())
    return controls, named, unnamed, content


def ancestors(node):
    parent = node.parent
    for _ in range(40):
        if parent is None:
            return
        yield parent
        parent = parent.parent


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "150", *keys], check=True)
    time.sleep(1.5)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    program, report = sys.argv[1:]
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env)
    time.sleep(1.5)
    try:
        run_steps(program, report, env)
    finally:
        launcher.terminate()
        launcher.wait(timeout=10)


def windows(app):
    """The names of the application's windows on the screen."""
    return ", ".join(repr(w.name) for w in app if w is not None and visible(w)) or "none"


def run_steps(program, report, env):
    steps = [
        ("welcome dialog", []),
        ("Return", ["Return"]),
        ("Return again", ["Return"]),
        ("Escape, Return, Escape", ["Escape", "Return", "Escape"]),
    ]
    process = subprocess.Popen([program], env=env)
    try:
        app = find_app(os.path.basename(program))
        time.sleep(3)
        for name, keys in steps:
            if keys:
                key(*keys)
            if process.poll() is not None:
                print(f"{name}: the program has ended")
                break
            controls, named, unnamed, _ = count(app)
            print(f"{name} (windows {windows(app)}): {named} of {controls} controls named;"
                  f" unnamed: {', '.join(unnamed) or 'none'}")
    finally:
        process.terminate()
        process.wait(timeout=10)

    process = subprocess.Popen([program, report], env=env)
    try:
        app = find_app(os.path.basename(program))
        time.sleep(3)
        controls, named, unnamed, content = count(app)
        print(f"report window: {named} of {controls} controls named; {content} named items in the report;"
              f" unnamed: {', '.join(unnamed) or 'none'}")
    finally:
        process.terminate()
        process.wait(timeout=10)


if __name__ == "__main__":
    main()
