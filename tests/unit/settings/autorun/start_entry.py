# Starts a desktop entry the way desktops do (GLib), prints the started program's pid and
# stays its parent until it ends, so that it is reaped.
import os
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

info = Gio.DesktopAppInfo.new_from_filename(sys.argv[1])
if info is None:
    sys.exit("not a valid desktop entry")
pids = []
info.launch_uris_as_manager([], None, GLib.SpawnFlags.DO_NOT_REAP_CHILD, None, None,
                            lambda _info, pid, _data: pids.append(pid), None)
print(pids[0], flush=True)
os.waitpid(pids[0], 0)
