'''Mock GNOME session manager. Parameter "refuse": method names answered with AccessDenied.'''
BUS_NAME = 'org.gnome.SessionManager'
MAIN_OBJ = '/org/gnome/SessionManager'
MAIN_IFACE = 'org.gnome.SessionManager'
SYSTEM_BUS = False
REFUSAL = ("raise dbus.exceptions.DBusException('refused', "
           "name='org.freedesktop.DBus.Error.AccessDenied')")


def load(mock, parameters):
    refused = parameters.get('refuse', [])
    mock.AddMethods(MAIN_IFACE, [(name, signature, '', REFUSAL if name in refused else '')
                                 for name, signature in (('Logout', 'u'), ('Shutdown', ''),
                                                         ('Reboot', ''))])
