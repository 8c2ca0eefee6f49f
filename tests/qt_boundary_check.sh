#!/usr/bin/env bash
# Only forms/ and its tests see Qt: no other source file includes a Qt header or a *_p.h header.
# Usage: qt_boundary_check.sh <source folder>
set -u
top=${1:?source folder}
cd "$top" || exit 2
found=$(find . \( -path ./.git -o -path './build*' -o -path ./forms -o -path ./tests/forms \) -prune \
          -o -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.cc' \) -print |
        xargs -r grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"](Qt[A-Za-z]*/)?Q[A-Za-z]|[<"][^">]*_p\.h[">])' || true)
if [ -n "$found" ]; then
  echo "Qt or internal forms headers outside forms/:"
  echo "$found"
  exit 1
fi
echo "no Qt header and no *_p.h outside forms/ and tests/forms/"
