'''Mock desktop portal offering GlobalShortcuts.

Parameters (JSON): "refuse": true answers BindShortcuts with response 1, as when the user
cancels the desktop's dialog. Activate(s shortcut_id) of TEST_IFACE on the main object
sends the Activated signal, as a key press on the desktop would.

Requests answer on a request path of the mock's own making (the mock cannot see the
caller's name), as older portals did, a moment after the call returns.
'''
import dbus
from gi.repository import GLib

BUS_NAME = 'org.freedesktop.portal.Desktop'
MAIN_OBJ = '/org/freedesktop/portal/desktop'
MAIN_IFACE = 'org.freedesktop.portal.GlobalShortcuts'
SYSTEM_BUS = False

REQUEST_IFACE = 'org.freedesktop.portal.Request'
TEST_IFACE = 'org.kelvaro.test.Portal'  # what the tests call to press the key
SESSION = '/org/freedesktop/portal/desktop/session/mock/shortcuts'


def respond(mock, options, response, results):
    path = '/org/freedesktop/portal/desktop/request/mock/' + str(options.get('handle_token', 'r'))

    def emit():
        mock.EmitSignalDetailed(REQUEST_IFACE, 'Response', 'ua{sv}',
                                [dbus.UInt32(response), dbus.Dictionary(results, signature='sv')],
                                {'path': dbus.ObjectPath(path)})
        return False

    GLib.timeout_add(200, emit)
    return dbus.ObjectPath(path)


def load(mock, parameters):
    refuse = parameters.get('refuse', False)

    def create_session(self, options):
        return respond(self, options, 0, {'session_handle': dbus.String(SESSION)})

    def bind_shortcuts(self, session, shortcuts, parent_window, options):
        return respond(self, options, 1 if refuse else 0, {'shortcuts': dbus.Array(
            shortcuts, signature='(sa{sv})')})

    def activate(self, shortcut):
        self.EmitSignal(MAIN_IFACE, 'Activated', 'osta{sv}',
                        [dbus.ObjectPath(SESSION), shortcut, dbus.UInt64(0),
                         dbus.Dictionary({}, signature='sv')])

    mock.AddProperty(MAIN_IFACE, 'version', dbus.UInt32(1))
    mock.AddMethods(MAIN_IFACE, [
        ('CreateSession', 'a{sv}', 'o', create_session),
        ('BindShortcuts', 'oa(sa{sv})sa{sv}', 'o', bind_shortcuts),
    ])
    mock.AddMethod(TEST_IFACE, 'Activate', 's', '', activate)
