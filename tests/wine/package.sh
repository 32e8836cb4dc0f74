#!/usr/bin/env bash
# The Windows package: `cpack -G ZIP` makes numberlist-VERSION-win64.zip with the program, the
# README and the licence in one folder; the program in it is stripped, a GUI program, imports
# only DLLs that Windows itself has (no compiler runtime beside it), and still holds its
# resources, read back through Windows.
# Usage: package.sh BUILD_DIR SOURCE_DIR VERSION WINE_RUN PROBE
set -euo pipefail
build=$1 source=$2 version=$3 wine_run=$4 probe=$5
objdump=x86_64-w64-mingw32-objdump
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

name=numberlist-$version-win64
rm -f "$build/$name.zip"
(cd "$build" && cpack -G ZIP -B "$work/cpack" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
zip=$work/cpack/$name.zip
[ -f "$zip" ] || fail "cpack made no $name.zip: $(ls "$work/cpack")"

(cd "$work" && cmake -E tar tf "$zip") | sed 's|/$||' | sort >"$work/contents"
printf '%s\n' "$name/LICENSE.txt" "$name/README.txt" "$name/numberlist.exe" | sort >"$work/expected"
diff -u "$work/expected" "$work/contents" || fail "the zip holds other files than the program, README and licence"
mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
dir=$work/unpacked/$name
cmp -s "$dir/README.txt" "$source/README.md" || fail "README.txt is not README.md"
cmp -s "$dir/LICENSE.txt" "$source/LICENSE" || fail "LICENSE.txt is not LICENSE"

exe=$dir/numberlist.exe
"$objdump" -h "$exe" >"$work/sections"
"$objdump" -t "$exe" >"$work/symbols"
"$objdump" -p "$exe" >"$work/headers"
! grep -q '\.debug' "$work/sections" || fail "the program in the zip has debugging sections"
grep -qx 'no symbols' "$work/symbols" || fail "the program in the zip has a symbol table"
grep -q '^Subsystem.*(Windows GUI)' "$work/headers" || fail "the program is no GUI program: it would open a console"

# Windows' own DLLs, and the C runtime every Windows has; nothing of the compiler's (libstdc++,
# libgcc, libwinpthread), which a user would not have beside the program.
awk '/DLL Name:/ {print $3}' "$work/headers" >"$work/imports"
[ -s "$work/imports" ] || fail "no import table found"
while read -r dll; do
    shopt -s nocasematch
    case $dll in
    kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | comdlg32.dll | advapi32.dll | shell32.dll | \
        ole32.dll | oleaut32.dll | oleacc.dll | uxtheme.dll | version.dll | shcore.dll | imm32.dll | msvcrt.dll | \
        ucrtbase.dll | api-ms-win-crt-*.dll | api-ms-win-core-*.dll) ;;
    *) fail "the program imports $dll, which Windows does not have" ;;
    esac
    shopt -u nocasematch
done <"$work/imports"

"$wine_run" "$probe" version "$exe" >"$work/version" || fail "the program in the zip has no version resource"
grep -qxF "ProductVersion $version" "$work/version" || fail "the program in the zip is not version $version: $(cat "$work/version")"

size=$(stat -c %s "$exe")
echo "package: $name.zip; numberlist.exe $((size / 1024)) KiB, imports $(tr '\n' ' ' <"$work/imports")"
