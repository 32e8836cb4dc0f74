#!/usr/bin/env bash
# The README's Linux installation, run as it is written: its commands, read from README.md, in a
# copy of the sources that has no build yet, installing under a DESTDIR of the test's own (the
# prefix stays the README's), and making the package. The installation and the package must then
# hold what tests/installed_files.txt lists, under the names the README gives them. Nothing goes
# onto the machine: of the README's `sudo apt install PACKAGE`, the package file is checked.
# Usage: readme_install.sh SOURCE_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
sources=$(cd "$1" && pwd)
begin_test

# The first sh block after "**Linux.**" in the section "## Installing it".
block=$(awk '/^## / { section = $0 }
    section == "## Installing it" && /^\*\*Linux\.\*\*/ { linux = 1 }
    linux && /^```sh$/ { inside = 1; next }
    inside && /^```$/ { exit }
    inside { print }' "$sources/README.md")
[ -n "$block" ] || fail "README.md has no sh block after **Linux.** in \"## Installing it\""
commands=()
package=
while IFS= read -r line; do
    if [[ $line =~ ^sudo\ apt\ install\ ([^ ]+)$ ]]; then
        package=${BASH_REMATCH[1]}
    elif [[ $line == sudo* ]]; then
        fail "the README runs a command with sudo that this test cannot stand in for: $line"
    else
        commands+=("$line")
    fi
done <<<"$block"
[ -n "$package" ] || fail "the README's Linux installation installs no package with sudo apt install"
prefix=$(printf '%s\n' "${commands[@]}" | sed -n 's/^cmake --install .* --prefix \([^ ]*\).*/\1/p')
[ -n "$prefix" ] || fail "the README's Linux installation has no cmake --install with a --prefix"

# The sources as they stand, without any build folder (.gitignore's) or the repository.
copy=$TEST_WORK/numberlist
mkdir "$copy"
tar -C "$sources" --exclude=./.git --exclude=./build --exclude='./build-*' --exclude=./fuzz-out -cf - . |
    tar -C "$copy" -xf -
printf '%s\n' "${commands[@]}" >"$TEST_WORK/install.sh"
root=$TEST_WORK/root
log=$TEST_WORK/install.log
# The build takes four jobs, as the suite's own do (tests/CMakeLists.txt gives it four processors).
if ! (cd "$copy" && DESTDIR=$root CMAKE_BUILD_PARALLEL_LEVEL=4 bash -euxo pipefail "$TEST_WORK/install.sh") >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    fail "the README's Linux installation fails as written (the lines above end what it said)"
fi

listed() { # install|package: the files of tests/installed_files.txt there
    awk -v leave="$([ "$1" = install ] && echo package-only || echo install-only)" \
        '!/^#/ && NF && $2 != leave { print $1 }' "$here/installed_files.txt" | sort
}
[ -d "$root$prefix" ] || fail "the README's installation put nothing under $prefix"
diff <(listed install) <(cd "$root$prefix" && find . -type f | sed 's|^\./||' | sort) >&2 ||
    fail "the README's installation under $prefix holds other files than tests/installed_files.txt (<: missing, >: not listed)"
[ "$(find "$root" -type f | wc -l)" -eq "$(listed install | wc -l)" ] ||
    fail "the README's installation put files outside $prefix: $(find "$root" -type f -not -path "$root$prefix/*")"
[ -f "$copy/$package" ] ||
    fail "the README installs $package, which its commands did not make; they made: $(cd "$copy" && ls build/*.deb 2>/dev/null)"
diff <(listed package | sed 's|^|usr/|') <(dpkg-deb -c "$copy/$package" | awk '/^-/ {print $NF}' | sed 's|^\./||' | sort) >&2 ||
    fail "$package holds other files than tests/installed_files.txt (<: missing, >: not listed)"
echo "the README's Linux installation works as written: ${#commands[@]} commands, the files under $prefix, $package"
