#!/usr/bin/env bash
# Formats the tree's C++ files (every tracked *.cpp and *.h) with .clang-format.
#   tools/format.sh            format them in place
#   tools/format.sh --check    change nothing; list the files that would change, then a line
#                              "N files, +A -B lines" on stderr; exit 1 when any would change.
#                              It also warns of lines the formatting would make over 120 columns.
#   tools/format.sh [--check] FILE...   the same for the files given
# CLANG_FORMAT names the program (default clang-format; the style is written for version 14).
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
if [ "${1:-}" = --check ]; then
  check=1
  shift
fi
cf=${CLANG_FORMAT:-clang-format}
command -v "$cf" >/dev/null || { echo "format.sh: $cf is not installed" >&2; exit 2; }

files=()
if [ $# -gt 0 ]; then
  files=("$@")
else
  while IFS= read -r -d '' f; do files+=("$f"); done < <(git ls-files -z -- '*.cpp' '*.h')
fi
[ ${#files[@]} -gt 0 ] || exit 0

if [ $check = 0 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 16 -P 2 "$cf" -i --style=file
  exit 0
fi

# Which files would change (one process at a time, so their reports do not interleave),
# then how many lines of each.
mapfile -t would < <(printf '%s\0' "${files[@]}" |
  xargs -0 -n 32 "$cf" --style=file --dry-run 2>&1 |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
added=0 removed=0
for f in "${would[@]}"; do
  echo "$f"
  body=$(diff -u -- "$f" <("$cf" --style=file --assume-filename="$f" <"$f") | tail -n +3 || true)
  added=$((added + $(grep -c '^+' <<<"$body" || true)))
  removed=$((removed + $(grep -c '^-' <<<"$body" || true)))
  # Without a column limit clang-format 14 joins the rows of a nested braced list into one
  # line: such a table wants "// clang-format off" / "// clang-format on" around it.
  long=$(grep -c '^+.\{121\}' <<<"$body" || true)
  [ "$long" = 0 ] || echo "format.sh: $f: $long changed line(s) over 120 columns (a table to keep as it is?)" >&2
done
echo "${#would[@]} files, +$added -$removed lines" >&2
[ ${#would[@]} = 0 ]
