#!/usr/bin/env bash
# The installation and the Debian package: what they hold (tests/installed_files.txt), that the
# desktop's validators accept the desktop entry and the metainfo and that these name what is
# installed, that the program is hardened as a distribution builds its own and carries no
# RUNPATH, and that lintian finds nothing to warn about.
# Usage: package.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/lib.sh"

# The files of tests/installed_files.txt, of the installation or of the package.
listed() { # install|package
    awk -v leave="$([ "$1" = install ] && echo package-only || echo install-only)" \
        '!/^#/ && NF && $2 != leave { print $1 }' "$here/installed_files.txt" | sort
}
# The regular files under DIR, relative to it.
files_under() { # DIR
    (cd "$1" && find . -type f | sed 's|^\./||' | sort)
}

root=$work/root
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
diff <(listed install | sed 's|^|usr/|') <(files_under "$root") >&2 ||
    fail "the installation holds other files than tests/installed_files.txt (<: missing, >: not listed)"
[ -x "$root/usr/bin/numberlist" ] || fail "the program is not executable"
doc=usr/share/doc/numberlist
for size in 16 24 32 48; do
    file "$root/usr/share/icons/hicolor/${size}x$size/apps/org.numberlist.numberlist.png" | grep -q "$size x $size" ||
        fail "the ${size}x$size icon is not ${size}x$size"
done
grep -q '^Copyright (c) 2026 The numberlist developers$' "$root/$doc/LICENSE" || fail "the licence names no copyright holder"
# The copyright file carries the same licence text, indented as its format wants.
diff <(sed -n '/^Permission is hereby granted/,$p' "$root/$doc/LICENSE" | sed 's/^$/./') \
    <(sed -n '/^ Permission is hereby granted/,$p' "$root/$doc/copyright" | sed 's/^ //') >&2 ||
    fail "the copyright file's licence text differs from LICENSE"

# The desktop entry and the metainfo as a desktop reads them from the installed tree: each name
# in them is of a file installed beside them, and the entry says what it is meant to.
entry=$root/usr/share/applications/org.numberlist.numberlist.desktop
metainfo=$root/usr/share/metainfo/org.numberlist.numberlist.metainfo.xml
desktop-file-validate "$entry" >&2 || fail_later "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net --pedantic "$metainfo" >&2 || fail_later "appstreamcli rejects the metainfo"
# The tree as a software centre takes it in: any remark at all fails, "no metadata found" too.
if ! tree_report=$(appstreamcli validate-tree --no-net --pedantic "$root" 2>&1); then
    fail_later "appstreamcli rejects the installed tree: $tree_report"
elif grep -E '^ *[EWIP]: ' <<<"$tree_report" >&2; then
    fail_later "appstreamcli has the remarks above on the installed tree"
fi
entry_key() { # KEY: its value in the entry's [Desktop Entry] group; nothing when it has none
    awk -v key="$1" '/^\[/ { group = $0 } group == "[Desktop Entry]" && index($0, key "=") == 1 {
        print substr($0, length(key) + 2); exit }' "$entry"
}
icon=$(entry_key Icon)
icons=$(find "$root/usr/share/icons/hicolor" -path "*/apps/$icon.png" -o -path "*/apps/$icon.svg")
[[ -n $icon && -n $icons ]] || fail_later "the desktop entry's Icon=$icon is no icon of the installed hicolor theme"
exec_line=$(entry_key Exec)
[[ -n $exec_line && -x $root/usr/bin/${exec_line%% *} ]] ||
    fail_later "the desktop entry's Exec=$exec_line starts no installed program"
for expected in Terminal=false Categories='Utility;' Keywords='numbers;integers;hexadecimal;list;' \
    StartupWMClass=numberlist; do
    value=$(entry_key "${expected%%=*}")
    [ "${expected%%=*}=$value" = "$expected" ] ||
        fail_later "the desktop entry has ${expected%%=*}=${value:-(none)}, not $expected"
done
metainfo_value() { # XPATH
    xmllint --xpath "$1" "$metainfo"
}
launchable=$(metainfo_value 'string(/component/launchable[@type="desktop-id"])')
[[ -n $launchable && -f $root/usr/share/applications/$launchable ]] ||
    fail_later "the metainfo's launchable '$launchable' is no installed desktop entry"
binary=$(metainfo_value 'string(/component/provides/binary)')
[[ -n $binary && -x $root/usr/bin/$binary ]] ||
    fail_later "the metainfo provides the binary '$binary', which is not installed"
[ "$(metainfo_value 'count(/component/content_rating[@type="oars-1.1"])')" = 1 ] ||
    fail_later "the metainfo has no content_rating of type oars-1.1"
end_checks

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/numberlist_*.deb)
diff <(listed package | sed 's|^|usr/|') <(dpkg-deb -c "$deb" | awk '/^-/ {print $NF}' | sed 's|^\./||' | sort) >&2 ||
    fail "the package holds other files than tests/installed_files.txt (<: missing, >: not listed)"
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

# Hardened as a distribution builds its own (cmake/Hardening.cmake), and finding its libraries
# where the system keeps them: no RUNPATH or RPATH, in the build tree or installed.
for program in "$build/app/numberlist" "$root/usr/bin/numberlist" "$work/unpacked/usr/bin/numberlist"; do
    if readelf -dW "$program" | grep -E '\((RUNPATH|RPATH)\)' >&2; then
        fail "$program has the RUNPATH or RPATH above"
    fi
done
# hardening-check reads what it can from the installed program: a position-independent
# executable, the stack protector, read-only relocations, immediate binding. Two of its lines
# cannot say yes of this program. Fortified functions: its one call glibc fortifies, a read() of
# a constant length into a buffer that long, is proved safe when compiled, and no check is left
# (lintian's overrides say the same). Control-flow protection: the linker marks a program only
# when every object in it is marked, and Debian 12's C start files (Scrt1.o, crti.o, crtn.o) are
# not. Those two, and stack-clash protection, which shows only in a function with a large frame,
# are checked in the commands the program is built with.
for program in "$root/usr/bin/numberlist" "$work/unpacked/usr/bin/numberlist"; do
    hardening-check --nofortify --nocfprotection "$program" >&2 || fail "hardening-check finds $program wanting (its lines above)"
done
[ -f "$build/build.ninja" ] || fail "$build is no Ninja build: its commands cannot be read"
commands=$(ninja -C "$build" -t commands numberlist)
compile_flags=(-D_FORTIFY_SOURCE=2 -fstack-protector-strong -fstack-clash-protection -Wformat -Werror=format-security)
case $(uname -m) in x86_64 | i?86) compile_flags+=(-fcf-protection) ;; esac
compiles=$(grep -E ' -c [^ ]+$' <<<"$commands") || fail "the program is built from no compiled source"
while IFS= read -r command; do
    for flag in "${compile_flags[@]}"; do
        [[ " $command " == *" $flag "* ]] || fail "a source of the program is compiled without $flag: $command"
    done
done <<<"$compiles"
link=$(grep -E -- '-o app/numberlist( |$)' <<<"$commands") || fail "the program's link is not among its commands"
for flag in -pie -Wl,-z,relro -Wl,-z,now; do
    [[ " $link " == *" $flag "* ]] || fail "the program is linked without $flag: $link"
done

# Any error or warning fails, and so does any remark of lintian's on the hardening (info), or an
# override of its that no longer applies.
# lintian leaves a cache folder in TMPDIR (mldbm-elf-*): the test's own, which goes with it.
lintian_report=$(TMPDIR=$work lintian --allow-root --fail-on error,warning --display-info "$deb") ||
    fail "lintian rejects $(basename "$deb"): $lintian_report"
echo "$lintian_report"
! grep -E '\b(hardening-[a-z-]+|unused-override|mismatched-override)\b' <<<"$lintian_report" >&2 ||
    fail "lintian has the remarks above on $(basename "$deb")"
echo "install tree and package as expected: $(basename "$deb"), depends on $depends"
