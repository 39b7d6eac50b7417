#!/usr/bin/env bash
# Fails when a C++ file of the project is not laid out the way .clang-format
# says. Run without arguments from anywhere; with --fix it rewrites the files.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"
formatter=${CLANG_FORMAT:-clang-format}
if ! command -v "$formatter" >/dev/null; then
  echo "$formatter is not installed" >&2
  exit 2
fi
if git -C "$here" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | sort)
fi
if [ "${1:-}" = --fix ]; then
  "$formatter" -i "${files[@]}"
  exit 0
fi
"$formatter" --dry-run -Werror "${files[@]}"
echo "${#files[@]} files laid out as .clang-format says"
