#!/usr/bin/env bash
# The program's own code reads no file, environment variable, registry key or command line and
# writes none, and starts no other program: the only things it opens are its own resources
# (":/..." under Qt, its resource section under Win32), compiled into it. The Win32 backend may
# ask for its module's file name, its resources and how it was asked to show its window.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t sources < <(find numberlist vcl ui app -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
[ ${#sources[@]} -gt 0 ] || { echo "no sources found" >&2; exit 1; }
for folder in numberlist vcl vcl/qt ui app; do
    printf '%s\n' "${sources[@]}" | grep -q "^$folder/[^/]*$" || { echo "no sources in $folder" >&2; exit 1; }
done
status=0
forbid() { # WHAT PATTERN
    if grep -nE "$2" "${sources[@]}"; then
        echo "the lines above $1" >&2
        status=1
    fi
}

# C, C++ and POSIX.
forbid "read the environment" '\b(getenv|secure_getenv|_w?getenv(_s)?|_w?dupenv_s|setenv|putenv|_wputenv)\b|\benviron\b'
forbid "open a file" '\b(fopen|freopen|_wfopen|_wfreopen|_w?open|fstream|ifstream|ofstream|opendir)\b|std::filesystem|(^|[^.>[:alnum:]_])open\('
forbid "start a program" '\b(system|_wsystem|popen|_w?popen|exec[lv]p?e?|posix_spawnp?)\('
# Qt.
forbid "read the environment or the command line through Qt" '\b(qgetenv|qputenv|qEnvironmentVariable[A-Za-z]*|QProcessEnvironment|QCommandLineParser)\b|arguments\(\)'
forbid "reach files or programs through Qt" '\b(QSettings|QStandardPaths|QDir|QDirIterator|QSaveFile|QTemporaryFile|QTemporaryDir|QFileInfo|QProcess|QLockFile|QDesktopServices)\b'
# Win32, with or without the A/W ending the headers' macros add.
forbid "reach files through Win32" '\b(CreateFile2?|OpenFile|ReadFile|WriteFile|DeleteFile|CopyFile|MoveFile(Ex)?|FindFirstFile(Ex)?|GetFileAttributes(Ex)?|GetPrivateProfile[A-Za-z]*|WritePrivateProfile[A-Za-z]*|GetTempPath|SHGetFolderPath|SHGetKnownFolderPath)[AW]?\b'
forbid "read the environment through Win32" '\b(GetEnvironmentVariable|SetEnvironmentVariable|GetEnvironmentStrings|ExpandEnvironmentStrings)[AW]?\b'
forbid "reach the registry" '\bReg[A-Z][A-Za-z]*(Key|Value)[A-Za-z]*\b|\bSHReg[A-Za-z]+\b'
forbid "read the command line through Win32" '\b(GetCommandLine[AW]?|CommandLineToArgvW|__argv|__wargv|__argc)\b'
forbid "start a program through Win32" '\b(CreateProcess|ShellExecute(Ex)?|WinExec)[AW]?\b'

# QFile only for resources.
if grep -nE '\bQFile\b' "${sources[@]}" | grep -v '#include' | grep -vE 'QFile [a-z]+\(":/"'; then
    echo "the lines above open a file that is not one of the program's resources" >&2
    status=1
fi
[ $status -eq 0 ] && echo "no file, environment, registry or command line is read or written, in ${#sources[@]} sources"
exit $status
