'''Mock of the freedesktop screen saver as KDE offers it. Parameter "idle": the session's
idle time in milliseconds.'''
import dbus

BUS_NAME = 'org.freedesktop.ScreenSaver'
MAIN_OBJ = '/org/freedesktop/ScreenSaver'
MAIN_IFACE = 'org.freedesktop.ScreenSaver'
SYSTEM_BUS = False


def load(mock, parameters):
    mock.AddMethods(MAIN_IFACE, [
        ('GetSessionIdleTime', '', 'u', 'ret = dbus.UInt32(%d)' % parameters.get('idle', 0)),
    ])
