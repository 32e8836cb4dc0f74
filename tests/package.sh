#!/usr/bin/env bash
# The installation and the Debian package: what they hold, and that the desktop's validators
# accept the desktop entry and the metainfo.
# Usage: package.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
expected=(
    usr/bin/numberlist
    usr/share/applications/org.numberlist.numberlist.desktop
    usr/share/metainfo/org.numberlist.numberlist.metainfo.xml
    usr/share/icons/hicolor/32x32/apps/org.numberlist.numberlist.png
    usr/share/icons/hicolor/48x48/apps/org.numberlist.numberlist.png
    usr/share/icons/hicolor/scalable/apps/org.numberlist.numberlist.svg
)
for f in "${expected[@]}"; do [ -f "$work/root/$f" ] || fail "the installation has no $f"; done
[ -x "$work/root/usr/bin/numberlist" ] || fail "the program is not executable"
desktop-file-validate "$work/root/usr/share/applications/org.numberlist.numberlist.desktop"
appstreamcli validate --no-net --pedantic "$work/root/usr/share/metainfo/org.numberlist.numberlist.metainfo.xml"
file "$work/root/usr/share/icons/hicolor/32x32/apps/org.numberlist.numberlist.png" | grep -q '32 x 32' || fail "the 32x32 icon is not 32x32"
file "$work/root/usr/share/icons/hicolor/48x48/apps/org.numberlist.numberlist.png" | grep -q '48 x 48' || fail "the 48x48 icon is not 48x48"

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/numberlist_*.deb)
contents=$(dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./||')
for f in "${expected[@]}"; do grep -qx "$f" <<<"$contents" || fail "the package has no $f"; done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6; do
    grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = numberlist ] || fail "the package is not named numberlist"
echo "install tree and package as expected: $(basename "$deb"), depends on $depends"
