# SPDX-License-Identifier: GPL-3.0-or-later
'''A fake UDisks2 for python3-dbusmock: the manager object (an object
manager) and, once AddPlayer is called, one drive with one mounted
filesystem. SetBusy makes the next unmounts fail as a busy device does.'''

import dbus

from dbusmock import MOCK_IFACE

BUS_NAME = 'org.freedesktop.UDisks2'
MAIN_OBJ = '/org/freedesktop/UDisks2'
MAIN_IFACE = 'org.freedesktop.UDisks2.Manager'
SYSTEM_BUS = True
IS_OBJECT_MANAGER = True

DRIVE = '/org/freedesktop/UDisks2/drives/Korvex_Tunelet_R7'
BLOCK = '/org/freedesktop/UDisks2/block_devices/sdx1'
FILESYSTEM_IFACE = 'org.freedesktop.UDisks2.Filesystem'

ADD_PLAYER = f'''
self.AddObject("{DRIVE}", "org.freedesktop.UDisks2.Drive",
               {{"Vendor": args[1], "Model": args[2], "CanPowerOff": args[4]}},
               [("PowerOff", "a{{sv}}", "", "")])
self.AddObject("{BLOCK}", "org.freedesktop.UDisks2.Block",
               {{"Drive": dbus.ObjectPath("{DRIVE}"), "IdLabel": args[3],
                 "Device": dbus.ByteArray(b"/dev/sdx1\\0")}}, [])
objects["{BLOCK}"].AddProperties("{FILESYSTEM_IFACE}",
    {{"MountPoints": dbus.Array([dbus.ByteArray(args[0].encode() + b"\\0")], signature="ay")}})
objects["{BLOCK}"].AddMethods("{FILESYSTEM_IFACE}", [("Unmount", "a{{sv}}", "", UNMOUNT)])
'''

UNMOUNT = '''
if getattr(self, "busy_message", ""):
    raise dbus.exceptions.DBusException(self.busy_message, name="org.freedesktop.UDisks2.Error.DeviceBusy")
self.UpdateProperties("org.freedesktop.UDisks2.Filesystem", {"MountPoints": dbus.Array([], signature="ay")})
'''


def load(mock, parameters):
    mock.AddProperties(MAIN_IFACE, {'Version': '2.9.4'})
    mock.AddMethod(MOCK_IFACE, 'AddPlayer', 'ssssb', '', ADD_PLAYER.replace('UNMOUNT', repr(UNMOUNT)))
    mock.AddMethod(MOCK_IFACE, 'SetBusy', 's', '', f'objects["{BLOCK}"].busy_message = args[0]')
