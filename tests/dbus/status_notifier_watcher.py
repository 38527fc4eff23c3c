'''Mock StatusNotifier watcher with a host registered, as a panel that shows tray items
(KDE Plasma, GNOME's AppIndicator extension, XFCE) puts on the session bus.

Every RegisterStatusNotifierItem call is logged with the item's service name.
'''
import dbus

BUS_NAME = 'org.kde.StatusNotifierWatcher'
MAIN_OBJ = '/StatusNotifierWatcher'
MAIN_IFACE = 'org.kde.StatusNotifierWatcher'
SYSTEM_BUS = False


def load(mock, parameters):
    def register_item(self, service):
        items = self.props[MAIN_IFACE]['RegisteredStatusNotifierItems']
        items.append(dbus.String(service))
        self.EmitSignal(MAIN_IFACE, 'StatusNotifierItemRegistered', 's', [service])

    def register_host(self, service):
        self.EmitSignal(MAIN_IFACE, 'StatusNotifierHostRegistered', '', [])

    mock.AddProperties(MAIN_IFACE, {
        'IsStatusNotifierHostRegistered': dbus.Boolean(True),
        'ProtocolVersion': dbus.Int32(0),
        'RegisteredStatusNotifierItems': dbus.Array([], signature='s'),
    })
    mock.AddMethods(MAIN_IFACE, [
        ('RegisterStatusNotifierItem', 's', '', register_item),
        ('RegisterStatusNotifierHost', 's', '', register_host),
    ])
