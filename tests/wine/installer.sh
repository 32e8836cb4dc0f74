#!/usr/bin/env bash
# A Windows package installed, used and removed as an administrator would, silently, in a Wine
# prefix of its own made anew for the test (STATE_DIR): the setup program (`cpack -G NSIS`) or
# the MSI (target msi). After the install the program, README and licence are in Program Files,
# the all-users Start-menu shortcut starts the installed program, which shows its window and
# ends with status 0 when it is closed, and the uninstall entry names the version and the icon.
# After the uninstall the prefix's files and registry are as they were before the install. For
# the MSI, one of an older version is installed first and the new one must replace it. Wine has no
# UAC, so that the package asks Windows for an administrator is read out of the files: the setup
# program's and the uninstaller's manifests, the MSI's summary.
# Usage: installer.sh nsis|msi BUILD_DIR SOURCE_DIR VERSION WINE_RUN PROBE STATE_DIR
set -euo pipefail
kind=$1 build=$2 source=$3 version=$4 wine_run=$5 probe=$6 state=$7
export NUMBERLIST_WINE_DIR=$state NUMBERLIST_WINE_RUN="installer test $kind $$"
work=$(mktemp -d)
trap '"$wine_run" --stop >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
source "$(dirname "$0")/../lib.sh"
apart_from_callers_session
wine_run() { "$wine_run" "$@" </dev/null; }
probe() { wine_run "$probe" "$@"; }
winpath() { # a Unix path as Windows has it: on drive Z:
    local path=${1//\//\\}
    echo "Z:$path"
}

# The package, made as a user makes it.
case $kind in
nsis)
    (cd "$build" && cpack -G NSIS -B "$work/cpack" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack -G NSIS failed"; }
    package=$work/cpack/numberlist-$version-win64-setup.exe
    ;;
msi)
    cmake --build "$build" --target msi >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; fail "the target msi failed"; }
    package=$build/numberlist-$version-win64.msi
    ;;
*) fail "no package kind $kind" ;;
esac
[ -f "$package" ] || fail "no $(basename "$package") was made"

# The package's own properties, as Windows shows them: the program's, in German.
copyright="© 2026 The numberlist developers, MIT-Lizenz"
description="Installiert numberlist, das eine kommagetrennte Liste von Ganzzahlen zählt und auflistet"
case $kind in
nsis)
    wine_run "$probe" version "$package" >"$work/properties" || fail "the setup program has no version resource"
    expected=("PRODUCTVERSION $version.0" "Translation 0407 1200" "ProductName numberlist" "ProductVersion $version"
        "CompanyName The numberlist developers" "LegalCopyright $copyright" "FileDescription $description")
    ;;
msi)
    msiinfo suminfo "$package" >"$work/properties" || fail "the MSI has no summary information"
    msiinfo export "$package" Property | tr '\t' ' ' | tr -d '\r' >>"$work/properties"
    expected=("Author: The numberlist developers" "Comments: $copyright" "Subject: $description"
        "ProductVersion $version" "ProductLanguage 1031" "ALLUSERS 1")
    ;;
esac
for line in "${expected[@]}"; do
    grep -qxF "$line" "$work/properties" || fail "the package's properties lack '$line':$(printf '\n  %s' "$(cat "$work/properties")")"
done

# It installs into Program Files and for every user, so Windows must ask for an administrator
# before it starts: for the setup program its manifest, read out of the file, asks for one; for the
# MSI its summary's word count does not say that it needs no elevation (8), and its language
# is the product's, as Windows Installer wants it.
elevated() { # PROGRAM_FILE WHAT
    { wrestool -x --raw --type=24 --name=1 "$1" >"$work/manifest" 2>"$work/wrestool.log" && [ -s "$work/manifest" ]; } ||
        fail "$2 holds no manifest: $(cat "$work/wrestool.log")"
    python3 "$(dirname "$0")/manifest.py" "$work/manifest" >"$work/manifest.facts" || fail "the manifest of $2 cannot be read"
    [ "$(grep '^executionLevel ' "$work/manifest.facts")" = "executionLevel requireAdministrator false" ] ||
        fail "$2 does not ask for an administrator: its manifest asks for '$(grep '^executionLevel ' "$work/manifest.facts")'"
}
case $kind in
nsis)
    elevated "$package" "the setup program"
    ;;
msi)
    summary() { sed -n "s/^$1: //p" "$work/properties"; }
    # "PLATFORM;LANGUAGE[,LANGUAGE...]"; the one language is ProductLanguage, held to 1031 above.
    template=$(summary Template)
    [ "${template%%;*}" = x64 ] || fail "the MSI's summary says platform '${template%%;*}', not x64"
    language=$(awk '$1 == "ProductLanguage" { print $2 }' "$work/properties")
    [ "${template#*;}" = "$language" ] ||
        fail "the MSI's summary says language '${template#*;}', its ProductLanguage '$language'"
    # Long file names (no 1), compressed (2), no administrative image (no 4), elevated (no 8).
    [ "$(summary Source)" = "2 (2)" ] ||
        fail "the MSI's word count is $(summary Source), not 2: compressed and needing elevation"
    ;;
esac

wine_run --start || fail "no Wine prefix"
prefix=$state/prefix
drive=$prefix/drive_c
dir=$drive/Program\ Files/numberlist
# The all-users Start menu. Wine's Windows Installer gives ProgramMenuFolder the user's own
# even for a per-machine package (ALLUSERS=1, which Windows honours), so there the MSI's goes.
shortcut=$drive/ProgramData/Microsoft/Windows/Start\ Menu/Programs/numberlist.lnk
[ "$kind" = nsis ] || shortcut=$drive/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/numberlist.lnk
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

# What the prefix holds: every file and folder of drive C: with its size, and the whole registry
# as Windows exports it, less what Wine itself changes on its own as programs run.
snapshot() { # NAME
    (cd "$drive" && find . -printf '%y %s %p\n' | awk '$1 == "d" { $2 = "-" } { print }' | LC_ALL=C sort) >"$work/$1.files"
    wine_run regedit /E "$(winpath "$work/$1.reg")" || fail "regedit could not export the registry"
    # UTF-16 with CRLF; one value a line once continuation lines are joined.
    # Wine's own services rewrite the network cards, the devices' links and the service
    # counter as programs start; nothing of a package goes there. Each start of Wine's desktop
    # process names the display driver under a key of its own, Control\Video\{a new GUID}\0000,
    # holding GraphicsDriver alone, and the key of an earlier desktop may be gone or still there:
    # such a key is left out (with its empty parent), and anything else under Control\Video is
    # compared.
    iconv -f UTF-16LE -t UTF-8 "$work/$1.reg" | tr -d '\r' | sed -e ':a' -e '/\\$/N; s/\\\n *//; ta' |
        awk '/^\[/ { skip = /\\NetworkCards\\|\\Control\\DeviceClasses\\|\\Control\\ServiceCurrent\]/ } !skip' |
        awk 'BEGIN { n = 0 }
            /^\[/ { n++; key[n] = $0; only_driver[n] = 1; next }
            NF { only_driver[n] = only_driver[n] && /^"GraphicsDriver"=/; body[n] = body[n] $0 "\n"; next }
            { body[n] = body[n] "\n" }
            function driver_key(i) { return key[i] ~ /\\Control\\Video\\\{[0-9A-Fa-f-]+\}\\0000\]$/ && only_driver[i] }
            END {
                printf "%s", body[0]
                for (i = 1; i <= n; i++) {
                    if (driver_key(i)) continue
                    if (i < n && driver_key(i + 1) && key[i + 1] == substr(key[i], 1, length(key[i]) - 1) "\\0000]" && body[i] ~ /^\n*$/) continue
                    printf "%s\n%s", key[i], body[i]
                }
            }' >"$work/$1.registry"
}
same_as_before() {
    snapshot after
    cmp -s "$work/before.files" "$work/after.files" && cmp -s "$work/before.registry" "$work/after.registry"
}

install() { # PACKAGE
    case $kind in
    nsis) wine_run "$1" /S ;;
    msi) wine_run msiexec /i "$(winpath "$1")" /qn ;;
    esac || fail "installing $(basename "$1") failed with status $?"
}

# The uninstall entries whose name is numberlist, one key a line.
entries() {
    wine_run reg query "$key" /s 2>/dev/null | tr -d '\r' |
        awk '/^HKEY/ { k = $0 } $1 == "DisplayName" && $2 == "REG_SZ" && $3 == "numberlist" && NF == 3 { print k }'
}

# An older MSI of the same product, made from the same WiX source.
older=
if [ "$kind" = msi ]; then
    older_version=0.9.$RANDOM
    mkdir "$work/older"
    cp -r "$build/packaging/windows/msi" "$work/older/"
    sed "s/Version=\"$version\"/Version=\"$older_version\"/" "$build/packaging/windows/numberlist.wxs" >"$work/older/numberlist.wxs"
    grep -q "Version=\"$older_version\"" "$work/older/numberlist.wxs" || fail "the WiX source gives no product version $version"
    (cd "$work/older" && wixl --arch x64 -o older.msi numberlist.wxs 2>"$work/older/wixl.log") ||
        fail "wixl could not make the older MSI: $(cat "$work/older/wixl.log")"
    older=$work/older/older.msi
fi

# Windows Installer keeps folders and keys of its own, empty while nothing is installed with it;
# a Windows has them from its first MSI on. Another product's MSI, in and out, makes them first.
if [ "$kind" = msi ]; then
    (cd "$(dirname "$0")" && wixl --arch x64 -o "$work/other.msi" other-product.wxs 2>"$work/wixl.log") ||
        fail "wixl could not make the other product's MSI: $(cat "$work/wixl.log")"
    { wine_run msiexec /i "$(winpath "$work/other.msi")" /qn && wine_run msiexec /x "$(winpath "$work/other.msi")" /qn; } ||
        fail "the other product's MSI did not install and uninstall"
fi
# A Windows that has had a command line open has its console settings; Wine writes them the
# first time one opens, and the uninstaller opens one. The console's host may write them after
# the command has ended, so the snapshot waits for them.
console_settings() { wine_run reg query 'HKCU\Console' /v WindowSize >/dev/null 2>&1; }
wine_run start /wait /min cmd /c exit 0
wait_for 30 console_settings || fail "a command line opened, and Wine wrote no console settings"
snapshot before
[ ! -e "$dir" ] || fail "the fresh prefix already has $dir"

if [ -n "$older" ]; then
    install "$older"
    [ "$(entries | wc -l)" -eq 1 ] || fail "the older MSI made no single uninstall entry: $(entries)"
fi
install "$package"

# What the package put there.
for file in numberlist.exe README.txt LICENSE.txt; do
    [ -f "$dir/$file" ] || fail "no $file in Program Files\\numberlist: $(ls "$dir" 2>&1)"
done
cmp -s "$dir/README.txt" "$source/packaging/windows/README.txt" || fail "the installed README.txt is not packaging/windows/README.txt"
cmp -s "$dir/LICENSE.txt" "$source/LICENSE" || fail "the installed LICENSE.txt is not LICENSE"
probe version "$dir/numberlist.exe" >"$work/version" || fail "the installed program has no version resource"
grep -qxF "ProductVersion $version" "$work/version" || fail "the installed program is not version $version: $(cat "$work/version")"
[ "$(find "$drive" -iname numberlist.exe | wc -l)" -eq 1 ] || fail "more than one numberlist.exe: $(find "$drive" -iname numberlist.exe)"
# Removing it changes Program Files and the machine's registry too.
[ "$kind" = msi ] || elevated "$dir/Uninstall.exe" "the uninstaller"

[ -f "$shortcut" ] || fail "no Start-menu shortcut ${shortcut#"$drive"/}: $(find "$drive" -iname '*.lnk')"
[ "$(find "$drive" -iname 'numberlist*.lnk' | wc -l)" -eq 1 ] || fail "more than one shortcut: $(find "$drive" -iname 'numberlist*.lnk')"
probe shortcut "$shortcut" >"$work/shortcut" || fail "the shell cannot read the shortcut"
target=$(awk '$1 == "target" { sub(/^target /, ""); print }' "$work/shortcut")
shopt -s nocasematch
[[ $target == 'C:\Program Files\numberlist\numberlist.exe' ]] || fail "the shortcut starts '$target', not the installed program"
shopt -u nocasematch

# The uninstall entry: one, with the name, version and icon.
entries >"$work/entries"
[ "$(wc -l <"$work/entries")" -eq 1 ] || fail "not one uninstall entry for numberlist:$(printf '\n%s' "$(cat "$work/entries")")"
wine_run reg query "$(cat "$work/entries")" | tr -d '\r' >"$work/entry"
value() { awk -v name="$1" '$1 == name { sub(/^ *[^ ]+ +REG_[A-Z_]+ +/, ""); print }' "$work/entry"; }
[ "$(value DisplayName)" = numberlist ] || fail "the uninstall entry's name is '$(value DisplayName)':$(printf '\n%s' "$(cat "$work/entry")")"
[ "$(value DisplayVersion)" = "$version" ] || fail "the uninstall entry's version is '$(value DisplayVersion)'"
# The icon: the setup program names it in the entry, Windows Installer with the product's
# registration, where Programs and Features takes it from.
if [ "$kind" = nsis ]; then
    icon=$(value DisplayIcon)
    [[ $icon == 'C:\Program Files\numberlist\numberlist.exe,0' ]] || fail "the uninstall entry's icon is '$icon'"
else
    icon=$(wine_run reg query 'HKLM\Software\Classes\Installer\Products' /s | tr -d '\r' |
        awk '/^HKEY/ { k = $0 } $1 == "ProductName" && $3 == "numberlist" { p = k } $1 == "ProductIcon" { i[k] = $0 }
            END { s = i[p]; sub(/^ *ProductIcon +REG_[A-Z_]+ +/, "", s); print s }')
    [ -n "$icon" ] || fail "the product has no icon"
    icon_file=$drive/${icon#[Cc]:\\}
    [ -s "${icon_file//\\//}" ] || fail "the product's icon $icon is not there"
fi
[ "$(value Publisher)" = "The numberlist developers" ] || fail "the uninstall entry's publisher is '$(value Publisher)'"

# The program the shortcut starts, started as the shell starts it, in its folder; the probe waits
# for it and ends with its exit status.
probe launch 1 "$target" >"$work/program.log" 2>&1 &
program=$!
caption=$(main_window caption) || fail "no caption"
probe wait "$caption" 30 || fail "the program started from the shortcut showed no window $caption: $(cat "$work/program.log")"
probe window "$caption" >"$work/window" || fail "no window $caption"
grep -q '^control Button ' "$work/window" || fail "the window has no button:$(printf '\n%s' "$(cat "$work/window")")"
probe close "$caption" || fail "could not close the window"
status=0
wait "$program" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status: $(cat "$work/program.log")"

# Removed as an administrator's script would: silently, and then nothing may be left.
case $kind in
nsis)
    uninstall=$(value QuietUninstallString)
    [ -n "$uninstall" ] || fail "the uninstall entry has no QuietUninstallString"
    [[ $uninstall == *' /S '* ]] || fail "the QuietUninstallString is not silent: $uninstall"
    # Its command line as it stands, through a batch file, as a script would run it.
    printf '@%s\r\n' "$uninstall" >"$work/uninstall.bat"
    wine_run cmd /c "$(winpath "$work/uninstall.bat")" || fail "the uninstaller failed"
    ;;
msi)
    code=$(cat "$work/entries")
    code=${code##*\\}
    wine_run msiexec /x "$code" /qn || fail "msiexec /x $code failed"
    ;;
esac
# The uninstaller may run on after its first process ends (NSIS's goes on in a copy of itself).
if ! wait_for 30 same_as_before; then
    diff -u "$work/before.files" "$work/after.files" >&2 || true
    diff -u "$work/before.registry" "$work/after.registry" >&2 || true
    fail "the uninstall left the prefix other than it was before the install (above)"
fi
echo "$kind: $(basename "$package") $(stat -c %s "$package") bytes; installed, started, closed and removed without a trace"
