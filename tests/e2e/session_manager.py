#!/usr/bin/env python3
"""A session manager just big enough to end a session as a desktop's logout does: it takes the
clients that connect, and on SIGUSR1 asks each to save itself for a shutdown, then tells it to
die. It speaks the X session management protocol through the system's libSM and libICE (what Qt
links for its side), takes connections only on its local socket, writes the address for
SESSION_MANAGER to ADDRESS_FILE, and prints what its
clients do, a line each: "registered", "saved", "closed". It ends once every client that was told
to die has gone, or after a minute.

Usage: session_manager.py ADDRESS_FILE
"""
import ctypes
import os
import select
import signal
import sys
import time

sm = ctypes.CDLL("libSM.so.6")
ice = ctypes.CDLL("libICE.so.6")

P = ctypes.c_void_p
Status = Bool = ctypes.c_int
SAVE_BOTH, INTERACT_STYLE_NONE = 2, 0  # SmSaveBoth, SmInteractStyleNone
PROCESS_SUCCESS = 0  # IceProcessMessagesSuccess

RegisterClient = ctypes.CFUNCTYPE(Status, P, P, ctypes.c_char_p)
InteractRequest = ctypes.CFUNCTYPE(None, P, P, ctypes.c_int)
InteractDone = ctypes.CFUNCTYPE(None, P, P, Bool)
SaveYourselfRequest = ctypes.CFUNCTYPE(None, P, P, ctypes.c_int, Bool, ctypes.c_int, Bool, Bool)
SaveYourselfPhase2Request = ctypes.CFUNCTYPE(None, P, P)
SaveYourselfDone = ctypes.CFUNCTYPE(None, P, P, Bool)
CloseConnection = ctypes.CFUNCTYPE(None, P, P, ctypes.c_int, P)
SetProperties = ctypes.CFUNCTYPE(None, P, P, ctypes.c_int, P)
DeleteProperties = ctypes.CFUNCTYPE(None, P, P, ctypes.c_int, P)
GetProperties = ctypes.CFUNCTYPE(None, P, P)


def callback(kind):
    class Callback(ctypes.Structure):
        _fields_ = [("callback", kind), ("manager_data", P)]

    return Callback


class Callbacks(ctypes.Structure):
    _fields_ = [
        ("register_client", callback(RegisterClient)),
        ("interact_request", callback(InteractRequest)),
        ("interact_done", callback(InteractDone)),
        ("save_yourself_request", callback(SaveYourselfRequest)),
        ("save_yourself_phase2_request", callback(SaveYourselfPhase2Request)),
        ("save_yourself_done", callback(SaveYourselfDone)),
        ("close_connection", callback(CloseConnection)),
        ("set_properties", callback(SetProperties)),
        ("delete_properties", callback(DeleteProperties)),
        ("get_properties", callback(GetProperties)),
    ]


NewClient = ctypes.CFUNCTYPE(
    Status, P, P, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(Callbacks), P)
HostBasedAuth = ctypes.CFUNCTYPE(Bool, ctypes.c_char_p)

sm.SmsGenerateClientID.restype = P
sm.SmsGetIceConnection.restype = P
sm.SmsGetIceConnection.argtypes = [P]
ice.IceComposeNetworkIdList.restype = ctypes.c_char_p
ice.IceAcceptConnection.restype = P
ice.IceAcceptConnection.argtypes = [P, ctypes.POINTER(ctypes.c_int)]
ice.IceProcessMessages.argtypes = [P, P, P]
ice.IceConnectionNumber.argtypes = [P]
ice.IceGetListenConnectionNumber.argtypes = [P]
ice.IceSetHostBasedAuthProc.argtypes = [P, HostBasedAuth]
ice.IceCloseConnection.argtypes = [P]

clients = []  # the SmsConn of each registered client
dying = set()
gone = set()
shutdown = False


def say(what):
    print(what, flush=True)


@RegisterClient
def on_register(conn, _data, _previous):
    sm.SmsRegisterClientReply(P(conn), P(sm.SmsGenerateClientID(P(conn))))
    clients.append(conn)
    say("registered")
    return 1


@InteractRequest
def on_interact_request(conn, _data, _dialog):
    sm.SmsInteract(P(conn))


@InteractDone
def on_interact_done(_conn, _data, _cancel):
    pass


@SaveYourselfRequest
def on_save_yourself_request(_conn, _data, _type, _shutdown, _style, _fast, _global):
    pass


@SaveYourselfPhase2Request
def on_phase2_request(conn, _data):
    sm.SmsSaveYourselfPhase2(P(conn))


@SaveYourselfDone
def on_save_yourself_done(conn, _data, _success):
    say("saved")
    dying.add(conn)
    sm.SmsDie(P(conn))


@CloseConnection
def on_close(conn, _data, _count, _reasons):
    gone.add(conn)
    say("closed")
    sm.SmsCleanUp(P(conn))


@SetProperties
def on_set_properties(_conn, _data, _count, _props):
    pass


@DeleteProperties
def on_delete_properties(_conn, _data, _count, _names):
    pass


@GetProperties
def on_get_properties(conn, _data):
    sm.SmsReturnProperties(P(conn), 0, None)


@NewClient
def on_new_client(_conn, _data, mask, callbacks, _failure):
    mask[0] = (1 << 10) - 1  # every callback
    c = callbacks[0]
    c.register_client.callback = on_register
    c.interact_request.callback = on_interact_request
    c.interact_done.callback = on_interact_done
    c.save_yourself_request.callback = on_save_yourself_request
    c.save_yourself_phase2_request.callback = on_phase2_request
    c.save_yourself_done.callback = on_save_yourself_done
    c.close_connection.callback = on_close
    c.set_properties.callback = on_set_properties
    c.delete_properties.callback = on_delete_properties
    c.get_properties.callback = on_get_properties
    return 1


@HostBasedAuth
def allow(host):
    # Only through the local sockets the address names, with no authentication to set up.
    return 1 if host and host.startswith(b"local/") else 0


def on_usr1(_signal, _frame):
    global shutdown
    shutdown = True


def main():
    error = ctypes.create_string_buffer(256)
    if not sm.SmsInitialize(b"numberlist-tests", b"1.0", on_new_client, None, allow, 256, error):
        sys.exit("SmsInitialize: " + error.value.decode())
    count = ctypes.c_int()
    listeners = ctypes.POINTER(P)()
    if not ice.IceListenForConnections(ctypes.byref(count), ctypes.byref(listeners), 256, error):
        sys.exit("IceListenForConnections: " + error.value.decode())
    listening = {}
    for i in range(count.value):
        ice.IceSetHostBasedAuthProc(P(listeners[i]), allow)
        listening[ice.IceGetListenConnectionNumber(P(listeners[i]))] = listeners[i]
    address = ice.IceComposeNetworkIdList(count, listeners)
    local = b",".join(i for i in address.split(b",") if i.startswith(b"local/"))
    try:
        with open(sys.argv[1] + ".part", "wb") as out:
            out.write(local)
        os.rename(sys.argv[1] + ".part", sys.argv[1])
        signal.signal(signal.SIGUSR1, on_usr1)
        # Ended by its test: the sockets go all the same.
        signal.signal(signal.SIGTERM, lambda _signal, _frame: sys.exit(0))
        serve(listening)
    finally:
        # libICE leaves its sockets' files behind (/tmp/.ICE-unix/PID); they go with their server.
        for network_id in address.split(b","):
            path = network_id.partition(b":")[2]
            if path.startswith(b"/"):
                try:
                    os.unlink(path)
                except OSError:
                    pass


def serve(listening):
    connections = {}  # fd -> IceConn
    asked = False
    end = time.monotonic() + 60
    while time.monotonic() < end:
        if shutdown and not asked and clients:
            asked = True
            for conn in clients:
                sm.SmsSaveYourself(P(conn), SAVE_BOTH, 1, INTERACT_STYLE_NONE, 0)
        if asked and dying and dying <= gone:
            return
        ready, _, _ = select.select(list(listening) + list(connections), [], [], 0.05)
        for fd in ready:
            if fd in listening:
                status = ctypes.c_int()
                conn = ice.IceAcceptConnection(P(listening[fd]), ctypes.byref(status))
                if conn:
                    connections[ice.IceConnectionNumber(P(conn))] = conn
            elif ice.IceProcessMessages(P(connections[fd]), None, None) != PROCESS_SUCCESS:
                # A client that ends without a word has gone all the same.
                conn = connections.pop(fd)
                gone.update(c for c in dying - gone if sm.SmsGetIceConnection(P(c)) == conn)
                ice.IceCloseConnection(P(conn))
    sys.exit("the session's clients had not gone after a minute")


main()
