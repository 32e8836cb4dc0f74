#!/usr/bin/env bash
# The installation and the Debian package: what they hold, that the desktop's validators accept
# the desktop entry and the metainfo, and that lintian finds nothing to warn about.
# Usage: package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/lib.sh"

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
doc=usr/share/doc/numberlist
expected=(
    usr/bin/numberlist
    usr/share/man/man1/numberlist.1.gz
    "$doc/copyright"
    "$doc/changelog.gz"
    usr/share/applications/org.numberlist.numberlist.desktop
    usr/share/metainfo/org.numberlist.numberlist.metainfo.xml
    usr/share/icons/hicolor/16x16/apps/org.numberlist.numberlist.png
    usr/share/icons/hicolor/24x24/apps/org.numberlist.numberlist.png
    usr/share/icons/hicolor/32x32/apps/org.numberlist.numberlist.png
    usr/share/icons/hicolor/48x48/apps/org.numberlist.numberlist.png
    usr/share/icons/hicolor/scalable/apps/org.numberlist.numberlist.svg
)
for f in "${expected[@]}" "$doc/LICENSE"; do [ -f "$work/root/$f" ] || fail "the installation has no $f"; done
[ -x "$work/root/usr/bin/numberlist" ] || fail "the program is not executable"
desktop-file-validate "$work/root/usr/share/applications/org.numberlist.numberlist.desktop"
appstreamcli validate --no-net --pedantic "$work/root/usr/share/metainfo/org.numberlist.numberlist.metainfo.xml"
for size in 16 24 32 48; do
    file "$work/root/usr/share/icons/hicolor/${size}x$size/apps/org.numberlist.numberlist.png" | grep -q "$size x $size" ||
        fail "the ${size}x$size icon is not ${size}x$size"
done
grep -q '^Copyright (c) 2026 The numberlist developers$' "$work/root/$doc/LICENSE" || fail "the licence names no copyright holder"
# The copyright file carries the same licence text, indented as its format wants.
diff <(sed -n '/^Permission is hereby granted/,$p' "$work/root/$doc/LICENSE" | sed 's/^$/./') \
    <(sed -n '/^ Permission is hereby granted/,$p' "$work/root/$doc/copyright" | sed 's/^ //') >&2 ||
    fail "the copyright file's licence text differs from LICENSE"

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/numberlist_*.deb)
contents=$(dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./||')
for f in "${expected[@]}"; do grep -qx "$f" <<<"$contents" || fail "the package has no $f"; done
# Debian has the licence in the copyright file only.
! grep -qx "$doc/LICENSE" <<<"$contents" || fail "the package holds a second licence file"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6; do
    grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = numberlist ] || fail "the package is not named numberlist"

# The changelog's newest entry is this version, by the package's maintainer.
dpkg-deb -x "$deb" "$work/unpacked"
gunzip -c "$work/unpacked/$doc/changelog.gz" >"$work/changelog"
version=$(dpkg-deb -f "$deb" Version)
maintainer=$(dpkg-deb -f "$deb" Maintainer)
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] ||
    fail "the changelog's newest entry is not version $version"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Maintainer)" = "$maintainer" ] ||
    fail "the changelog's newest entry is not by $maintainer"
# The installed program runs as it is, stripped.
file "$work/unpacked/usr/bin/numberlist" | grep -q ', stripped' || fail "the packaged program is not stripped"

# Any error or warning fails.
lintian --allow-root --fail-on error,warning "$deb" || fail "lintian rejects $(basename "$deb")"
echo "install tree and package as expected: $(basename "$deb"), depends on $depends"
