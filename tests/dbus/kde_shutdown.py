'''Mock KDE shutdown service. Parameter "refuse": method names answered with AccessDenied.'''
BUS_NAME = 'org.kde.Shutdown'
MAIN_OBJ = '/Shutdown'
MAIN_IFACE = 'org.kde.Shutdown'
SYSTEM_BUS = False
REFUSAL = ("raise dbus.exceptions.DBusException('refused', "
           "name='org.freedesktop.DBus.Error.AccessDenied')")


def load(mock, parameters):
    refused = parameters.get('refuse', [])
    mock.AddMethods(MAIN_IFACE, [(name, '', '', REFUSAL if name in refused else '')
                                 for name in ('logout', 'logoutAndShutdown', 'logoutAndReboot')])
