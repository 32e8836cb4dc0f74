#!/usr/bin/env bash
# The Windows package: `cpack -G ZIP` makes numberlist-VERSION-win64.zip with the program, the
# README for Windows users and the licence in one folder; the program in it is stripped, a GUI
# program of at most 1.5 MiB, imports only DLLs that Windows itself has (no compiler runtime
# beside it), is guarded by ASLR and DEP, and still holds its resources, read back through
# Windows.
# Usage: package.sh BUILD_DIR SOURCE_DIR VERSION WINE_RUN PROBE
set -euo pipefail
build=$1 source=$2 version=$3 wine_run=$4 probe=$5
objdump=x86_64-w64-mingw32-objdump
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../lib.sh"
apart_from_callers_session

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
# The README for Windows users, the one the setup program and the MSI install too: plain UTF-8
# text that Notepad opens as such (a byte-order mark, CRLF line ends and nothing else).
readme=$dir/README.txt
cmp -s "$readme" "$source/packaging/windows/README.txt" || fail "README.txt is not packaging/windows/README.txt"
[ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "README.txt does not begin with a UTF-8 byte-order mark"
iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null 2>&1 || fail "README.txt is not UTF-8"
lines=$(tr -cd '\n' <"$readme" | wc -c)
{ [ "$lines" -eq "$(grep -c $'\r$' "$readme")" ] && [ "$lines" -eq "$(tr -cd '\r' <"$readme" | wc -c)" ]; } ||
    fail "README.txt has a line end other than CRLF"
[ "$(tail -c 2 "$readme" | od -An -tx1 | tr -d ' ')" = 0d0a ] || fail "README.txt does not end in CRLF"
! grep -qE '^(#|```)|\]\(|apt-get' "$readme" || fail "README.txt has Markdown or the developers' commands in it"
# It quotes the conversion error's message, after the item.
message=$(main_window not_an_integer) || fail "no conversion error's message"
for topic in 'decimal' 'hexadecimal number after \$, x, X, 0x or 0X' 'FFFFFFFF' "two's-complement" 'at most 100 items' \
    "${message#"'%s' "}" 'MIT licence' 'Source code'; do
    tr -d '\r' <"$readme" | tr '\n' ' ' | grep -qE "$topic" || fail "README.txt does not tell of '$topic'"
done
cmp -s "$dir/LICENSE.txt" "$source/LICENSE" || fail "LICENSE.txt is not LICENSE"

exe=$dir/numberlist.exe
"$objdump" -h "$exe" >"$work/sections"
"$objdump" -t "$exe" >"$work/symbols"
"$objdump" -p "$exe" >"$work/headers"
! grep -q '\.debug' "$work/sections" || fail "the program in the zip has debugging sections"
grep -qx 'no symbols' "$work/symbols" || fail "the program in the zip has a symbol table"
grep -q '^Subsystem.*(Windows GUI)' "$work/headers" || fail "the program is no GUI program: it would open a console"
# What Windows guards the program with, from the PE header: it loads it at an address of its
# choosing (ASLR: relocations kept), anywhere in the 64-bit address space (high entropy, which
# needs large addresses), and runs no code from its data (DEP).
field() { awk -v name="$1" '$1 == name { sub(/^0x/, "", $2); print "0x" $2; exit }' "$work/headers"; }
characteristics=$(field Characteristics) dll=$(field DllCharacteristics)
relocations=$(awk '$1 == "Entry" && $2 == 5 && /Base Relocation Directory/ { print "0x" $4 }' "$work/headers")
{ [ -n "$characteristics" ] && [ -n "$dll" ] && [ -n "$relocations" ]; } || fail "objdump shows no PE header:$(printf '\n  %s' "$(head -40 "$work/headers")")"
lacking=()
((dll & 0x0040)) || lacking+=("a dynamic base (DYNAMIC_BASE: ASLR)")
((dll & 0x0020)) || lacking+=("high-entropy ASLR (HIGH_ENTROPY_VA)")
((dll & 0x0100)) || lacking+=("DEP (NX_COMPAT)")
((characteristics & 0x0020)) || lacking+=("large addresses (LARGE_ADDRESS_AWARE)")
((!(characteristics & 0x0001) && relocations > 0)) || lacking+=("its relocations, without which it cannot move")
[ ${#lacking[@]} -eq 0 ] || fail "the program lacks $(printf '%s; ' "${lacking[@]}")DllCharacteristics $dll, Characteristics $characteristics"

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
[ "$size" -le $((1536 * 1024)) ] || fail "numberlist.exe is $size bytes, more than 1.5 MiB"
echo "package: $name.zip; numberlist.exe $((size / 1024)) KiB, imports $(tr '\n' ' ' <"$work/imports")"
