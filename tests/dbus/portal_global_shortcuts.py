'''Mock desktop portal offering GlobalShortcuts.

Parameters (JSON): "refuse": true answers BindShortcuts with response 1, as when the user
cancels the desktop's dialog. "bindOnCreate": true binds the shortcuts CreateSession brings
and lists them in its answer, as KDE's portal of Plasma 5.27 does. Activate(s shortcut_id)
of TEST_IFACE on the main object sends the Activated signal for the newest session, as a key
press on the desktop would.

A session binds once, as the portal's documentation says: a second BindShortcuts on it is
answered with response 2. Sessions are closed through their own object.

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
SESSION_IFACE = 'org.freedesktop.portal.Session'
TEST_IFACE = 'org.kelvaro.test.Portal'  # what the tests call to press the key
SESSIONS = '/org/freedesktop/portal/desktop/session/mock/'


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
    bind_on_create = parameters.get('bindOnCreate', False)
    state = {'session': None, 'bound': set()}

    def create_session(self, options):
        path = SESSIONS + str(options.get('session_handle_token', 'shortcuts'))
        if path in mock_objects():
            raise dbus.exceptions.DBusException('session exists',
                                                name='org.freedesktop.DBus.Error.Failed')
        def close(session):
            state['bound'].discard(path)
            session.RemoveObject(path)

        self.AddObject(path, SESSION_IFACE, {}, [('Close', '', '', close)])
        state['session'] = path
        results = {'session_handle': dbus.String(path)}
        if bind_on_create:
            state['bound'].add(path)
            results['shortcuts'] = dbus.Array(options.get('shortcuts', []),
                                              signature='(sa{sv})')
        return respond(self, options, 0, results)

    def bind_shortcuts(self, session, shortcuts, parent_window, options):
        if str(session) not in mock_objects():
            raise dbus.exceptions.DBusException('Invalid session',
                                                name='org.freedesktop.DBus.Error.AccessDenied')
        if str(session) in state['bound']:
            return respond(self, options, 2, {})
        state['bound'].add(str(session))
        return respond(self, options, 1 if refuse else 0, {'shortcuts': dbus.Array(
            shortcuts, signature='(sa{sv})')})

    def activate(self, shortcut):
        self.EmitSignal(MAIN_IFACE, 'Activated', 'osta{sv}',
                        [dbus.ObjectPath(state['session']), shortcut, dbus.UInt64(0),
                         dbus.Dictionary({}, signature='sv')])

    def mock_objects():
        import dbusmock.mockobject
        return dbusmock.mockobject.objects

    mock.AddProperty(MAIN_IFACE, 'version', dbus.UInt32(1))
    mock.AddMethods(MAIN_IFACE, [
        ('CreateSession', 'a{sv}', 'o', create_session),
        ('BindShortcuts', 'oa(sa{sv})sa{sv}', 'o', bind_shortcuts),
    ])
    mock.AddMethod(TEST_IFACE, 'Activate', 's', '', activate)
