#!/usr/bin/env bash
# Prints the path of a CPython that can make virtual environments: of the version given
# (`find-python.sh 3.13`), or else of any version from 3.12 on.
set -euo pipefail
wanted=${1:-}

suits='
import sys, ensurepip
wanted = sys.argv[1]
if sys.version_info < (3, 12) or wanted not in ("", "%d.%d" % sys.version_info[:2]):
    sys.exit(1)
print(sys._base_executable)'

for python in python3 python3.{12..19} "${PYENV_ROOT:-$HOME/.pyenv}"/versions/3.1[2-9]*/bin/python3; do
    "$python" -c "$suits" "$wanted" 2>/dev/null && exit
done
echo "Python ${wanted:-3.12 or later} with its venv module is needed; none is on PATH or under pyenv." >&2
exit 1
