'''Mock login manager: the power requests and the caller's session.

Parameters (JSON): "refuse": method names answered with AccessDenied;
"withFlags": false leaves out the *WithFlags methods (an older login manager);
"canSuspend", "canHibernate": the answers of CanSuspend and CanHibernate ("yes" unless given).
'''
import dbus

BUS_NAME = 'org.freedesktop.login1'
MAIN_OBJ = '/org/freedesktop/login1'
MAIN_IFACE = 'org.freedesktop.login1.Manager'
SYSTEM_BUS = True

SESSION_OBJ = '/org/freedesktop/login1/session/auto'
SESSION_IFACE = 'org.freedesktop.login1.Session'
REFUSAL = ("raise dbus.exceptions.DBusException('refused', "
           "name='org.freedesktop.DBus.Error.AccessDenied')")


def body(name, parameters):
    return REFUSAL if name in parameters.get('refuse', []) else ''


def load(mock, parameters):
    methods = []
    for name in ('PowerOff', 'Reboot', 'Halt'):
        methods.append((name, 'b', '', body(name, parameters)))
        if parameters.get('withFlags', True):
            methods.append((name + 'WithFlags', 't', '', body(name + 'WithFlags', parameters)))
    for name in ('Suspend', 'Hibernate'):
        methods.append((name, 'b', '', body(name, parameters)))
    methods.append(('LockSession', 's', '', body('LockSession', parameters)))
    for name, key in (('CanSuspend', 'canSuspend'), ('CanHibernate', 'canHibernate')):
        methods.append((name, '', 's', 'ret = %r' % parameters.get(key, 'yes')))
    mock.AddMethods(MAIN_IFACE, methods)
    mock.AddObject(SESSION_OBJ, SESSION_IFACE, dbus.Dictionary({}, signature='sv'),
                   [('Terminate', '', '', body('Terminate', parameters))])
