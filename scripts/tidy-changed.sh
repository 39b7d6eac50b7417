#!/usr/bin/env bash
# Runs clang-tidy, with the checks of .clang-tidy, on the C++ sources that
# changed since BASE (default: the parent of the last commit) and fails on any
# finding. Needs a build directory with compile_commands.json.
#
#   bash scripts/tidy-changed.sh BUILD_DIR [BASE]
#
# Exits 77 (skipped) when the source is not a git checkout or BASE is not in
# its history, e.g. in a clone of depth 1.
set -euo pipefail
build=${1:?usage: bash scripts/tidy-changed.sh BUILD_DIR [BASE]}
base=${2:-HEAD~1}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"
tidy=${CLANG_TIDY:-clang-tidy}
command -v "$tidy" >/dev/null || { echo "$tidy is not installed" >&2; exit 2; }
if ! git rev-parse --verify -q "$base^{commit}" >/dev/null 2>&1; then
  echo "No $base in this checkout; nothing to compare with" >&2
  exit 77
fi
mapfile -t files < <(git diff --name-only --diff-filter=AMR "$base" HEAD -- '*.cpp' \
  | grep -v -E '^(fuzz|build)' || true)
if [ ${#files[@]} -eq 0 ]; then
  echo "No C++ source changed since $base"
  exit 0
fi
status=0
for f in "${files[@]}"; do
  # Only files the build compiles have a compile command.
  if ! grep -q "\"file\": \"$here/$f\"" "$build/compile_commands.json"; then
    continue
  fi
  "$tidy" -p "$build" --quiet --warnings-as-errors='*' "$f" 2> >(grep -v 'warnings generated' >&2) || status=1
done
exit $status
