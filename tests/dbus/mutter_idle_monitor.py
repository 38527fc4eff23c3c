'''Mock of mutter's idle monitor. Parameter "idle": the idle time in milliseconds, also the
property TestIdle that a test may set. WatchFired is sent with the mock's EmitSignal.'''
import dbus

BUS_NAME = 'org.gnome.Mutter.IdleMonitor'
MAIN_OBJ = '/org/gnome/Mutter/IdleMonitor/Core'
MAIN_IFACE = 'org.gnome.Mutter.IdleMonitor'
SYSTEM_BUS = False


def load(mock, parameters):
    mock.AddProperty(MAIN_IFACE, 'TestIdle', dbus.UInt64(parameters.get('idle', 0)))
    mock.AddMethods(MAIN_IFACE, [
        ('GetIdletime', '', 't', "ret = self.Get('%s', 'TestIdle')" % MAIN_IFACE),
        ('AddUserActiveWatch', '', 'u', 'ret = 7'),
        ('AddIdleWatch', 't', 'u', 'ret = 8'),
        ('RemoveWatch', 'u', '', ''),
    ])
