#!/usr/bin/python3
"""Reads the program's windows as a screen reader does, over AT-SPI.

  accessible_texts.py PID dump         every name and text, one "role<TAB>name" per line
  accessible_texts.py PID press NAME   the first enabled button named NAME is pressed

Only the application of process PID is looked at. Exit status 1 when it is not on the
accessibility bus, or no enabled button is named NAME.
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def program(pid):
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        if application is not None and application.get_process_id() == pid:
            return application
    return None


def walk(accessible, depth=0):
    if accessible is None or depth > 40:
        return
    yield accessible
    for index in range(accessible.get_child_count()):
        yield from walk(accessible.get_child_at_index(index), depth + 1)


def text_of(accessible):
    # A label's text is its name; a read-only text box shows its text only through Text.
    name = accessible.get_name() or ""
    text = accessible if "Text" in accessible.get_interfaces() else None
    if not name and text is not None:
        name = text.get_text(0, text.get_character_count())
    return name


def main():
    pid, command = int(sys.argv[1]), sys.argv[2]
    application = program(pid)
    if application is None:
        print(f"process {pid} is not on the accessibility bus", file=sys.stderr)
        return 1
    if command == "dump":
        for accessible in walk(application):
            name = text_of(accessible).replace("\n", " ")
            if name:
                print(f"{accessible.get_role_name()}\t{name}")
        return 0
    wanted = sys.argv[3]
    for accessible in walk(application):
        if (accessible.get_role() == Atspi.Role.PUSH_BUTTON and accessible.get_name() == wanted
                and accessible.get_n_actions() > 0):  # a disabled button offers none
            accessible.do_action(0)
            return 0
    print(f"no button named {wanted}", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
