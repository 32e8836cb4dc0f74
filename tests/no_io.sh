#!/usr/bin/env bash
# The program's own code reads no file, environment variable or command line and writes none:
# the only files it opens are its own resources (":/..."), compiled into it.
set -u
cd "$(dirname "$0")/.."
status=0
forbidden='getenv|qgetenv|qEnvironmentVariable|secure_getenv|environ\b|fopen|freopen|fstream|ifstream|ofstream|std::filesystem|QSettings|QStandardPaths|QDir\b|QSaveFile|QTemporaryFile|QProcess|QCommandLineParser|arguments\(\)|(^|[^.>[:alnum:]_])open\(|\bsystem\(|popen'
if grep -nE "$forbidden" numberlist/*.{h,cpp} vcl/*.{h,cpp} ui/*.{h,cpp} app/*.cpp; then
    echo "the lines above read or write outside the program" >&2
    status=1
fi
# QFile only for resources.
if grep -nE 'QFile\b' numberlist/*.{h,cpp} vcl/*.{h,cpp} ui/*.{h,cpp} app/*.cpp | grep -v '#include' | grep -vE 'QFile [a-z]+\(":/"'; then
    echo "the lines above open a file that is not one of the program's resources" >&2
    status=1
fi
[ $status -eq 0 ] && echo "no file, environment or command line is read or written"
exit $status
