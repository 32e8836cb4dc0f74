#!/usr/bin/env bash
# The tests keep apart from the caller's desktop session: a test reaches neither the caller's
# session bus nor its accessibility bus, and a test's private session bus starts no service, so
# that no desktop service (a portal mounting its file system in the runtime folder, say) joins a
# test because it happens to be installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

if [ "${1:-}" = --in-session ]; then
    names=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.ListActivatableNames | sed -n 's/^ *string "\(.*\)"$/\1/p')
    [ "$names" = org.freedesktop.DBus ] || fail "the private bus can start services: $(tr '\n' ' ' <<<"$names")"
    started=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.StartServiceByName string:org.freedesktop.portal.Documents uint32:0 2>&1) &&
        fail "the private bus started the document portal: $started"
    grep -q 'org.freedesktop.DBus.Error.ServiceUnknown' <<<"$started" ||
        fail "the private bus refused the document portal for another reason: $started"
    exit 0
fi

# A session bus of the caller's own, as a desktop has one, with its address in the environment.
callers=$(mktemp -d)
trap 'kill "$bus" 2>/dev/null || true; rm -rf "$callers"' EXIT
dbus-daemon --session --address="unix:path=$callers/bus" --nofork --print-address=3 3>"$callers/address" 2>"$callers/bus.log" &
bus=$!
wait_for 10 test -s "$callers/address" || fail "the caller's bus did not start"
export DBUS_SESSION_BUS_ADDRESS=unix:path=$callers/bus AT_SPI_BUS_ADDRESS=unix:path=$callers/bus
dbus-send --session --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.Peer.Ping ||
    fail "the caller's bus does not answer"

private_runtime_dir
trap 'end_test; kill "$bus" 2>/dev/null || true; rm -rf "$callers"' EXIT
reached=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetId 2>&1) && fail "a test reaches the caller's session bus: $reached"
[ -z "${AT_SPI_BUS_ADDRESS:-}" ] || fail "a test is given the caller's accessibility bus: $AT_SPI_BUS_ADDRESS"
private_session "$0" --in-session
echo "a test reaches no bus of the caller's, and its own bus starts no service"
