'''Mock XFCE session manager. Parameter "refuse": method names answered with AccessDenied.'''
BUS_NAME = 'org.xfce.SessionManager'
MAIN_OBJ = '/org/xfce/SessionManager'
MAIN_IFACE = 'org.xfce.Session.Manager'
SYSTEM_BUS = False
REFUSAL = ("raise dbus.exceptions.DBusException('refused', "
           "name='org.freedesktop.DBus.Error.AccessDenied')")


def load(mock, parameters):
    refused = parameters.get('refuse', [])
    mock.AddMethods(MAIN_IFACE, [(name, signature, '', REFUSAL if name in refused else '')
                                 for name, signature in (('Logout', 'bb'), ('Shutdown', 'b'),
                                                         ('Restart', 'b'))])
