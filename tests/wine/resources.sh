#!/usr/bin/env bash
# What the Windows program file holds, read back through Windows itself: the window's
# description byte for byte, the icon with every image of ui/numberlist.ico (among them the
# 32x32 one in 16 colours), the version resource (German, as the program's messages are, with
# "©" and "ä" as Windows reads them back), and the manifest byte for byte, as the system reads
# its pixels-per-inch settings, and what it asks for: the current look of the system's controls
# and the user's own rights.
# Usage: resources.sh WINE_RUN PROBE PROGRAM SOURCE_DIR VERSION
set -euo pipefail
wine_run=$1 probe=$2 program=$3 source=$4 version=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../lib.sh"
apart_from_callers_session
probe() { "$wine_run" "$probe" "$@"; }

probe resource "$program" RCDATA TFORM1 >"$work/description" || fail_later "no RCDATA resource TFORM1"
cmp -s "$work/description" "$source/ui/Unit1.dfm" || fail_later "TFORM1 is not ui/Unit1.dfm"

probe resource "$program" MANIFEST 1 >"$work/manifest" || fail_later "no manifest resource"
cmp -s "$work/manifest" "$source/app/numberlist.manifest" || fail_later "the manifest is not app/numberlist.manifest"
# Without Common Controls 6 the system draws the controls and the box in the old, unthemed look;
# a program that asks for more than the user's rights would want an administrator to start it.
printf '%s\n' 'dependency Microsoft.Windows.Common-Controls 6.0.0.0 win32 * 6595b64144ccf1df *' \
    'executionLevel asInvoker false' >"$work/manifest.expected"
if python3 "$(dirname "$0")/manifest.py" "$work/manifest" >"$work/manifest.facts"; then
    diff -u "$work/manifest.expected" "$work/manifest.facts" ||
        fail_later "the manifest does not ask for Common Controls 6 and the user's rights alone (above: - expected, + found)"
else
    fail_later "the manifest cannot be read"
fi
# As the system reads the manifest when it starts the program: it scales its window itself, per
# monitor, on systems that know only the older setting too.
while read -r space setting; do
    probe manifest-setting "$program" "http://schemas.microsoft.com/SMI/$space/WindowsSettings" "${setting%% *}" >"$work/setting" ||
        fail_later "the manifest sets no ${setting%% *}"
    [ "$(cat "$work/setting")" = "$setting" ] || fail_later "the manifest sets $(cat "$work/setting"), not $setting"
done <<'EOF'
2005 dpiAware true/pm
2016 dpiAwareness PerMonitorV2, PerMonitor
EOF

# The images the icon file has, as the probe names them: "icon WxH png|bitmap BITS".
python3 - "$source/ui/numberlist.ico" >"$work/icons.expected" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
for i in range(struct.unpack_from("<H", data, 4)[0]):
    w, h, _, _, _, bits, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
    image = data[offset:offset + size]
    png = image[:4] == b"\x89PNG"
    print(f"icon {w or 256}x{h or 256} {'png' if png else 'bitmap'} {32 if png else struct.unpack_from('<H', image, 14)[0]}")
PY
probe icons "$program" MAINICON >"$work/icons" || fail_later "no icon resource MAINICON"
diff -u "$work/icons.expected" "$work/icons" || fail_later "MAINICON does not hold the images of ui/numberlist.ico"
grep -qx 'icon 32x32 bitmap 4' "$work/icons" || fail_later "MAINICON has no 32x32 image in 16 colours"

probe version "$program" >"$work/version" || fail_later "no version resource"
for line in "FILEVERSION $version.0" "PRODUCTVERSION $version.0" "FILETYPE application" \
    "CompanyName The numberlist developers" "ProductName numberlist" "FileVersion $version" \
    "ProductVersion $version" "OriginalFilename numberlist.exe" "Translation 0407 1200" \
    "FileDescription Zählt und listet die Ganzzahlen einer kommagetrennten Liste" \
    "LegalCopyright © 2026 The numberlist developers, MIT-Lizenz"; do
    grep -qxF "$line" "$work/version" || fail_later "the version resource lacks '$line'; it has:$(printf '\n  %s' "$(cat "$work/version")")"
done

end_checks
echo "resources: description, manifest, $(wc -l <"$work/icons") icon images and the version $version"
