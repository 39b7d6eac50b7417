#!/usr/bin/env bash
# Fails when a symbol is defined in more than one of the given static
# libraries: two definitions of one name in one program are a silent
# one-definition-rule violation the linker does not report for archives.
# Inline functions, templates and other weak symbols are left out; they are
# meant to be defined in many places.
#
#   bash scripts/check-symbols.sh LIBRARY.a...
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: bash scripts/check-symbols.sh LIBRARY.a LIBRARY.a..." >&2
  exit 2
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for lib in "$@"; do
  # Strong text, data, read-only and bss symbols only.
  nm -C --defined-only -g "$lib" 2>/dev/null \
    | awk -v lib="$(basename "$lib")" '$2 ~ /^[TDRBG]$/ { $1 = ""; $2 = ""; sub(/^  /, ""); print lib "\t" $0 }' \
    | sort -u >> "$tmp/all"
done
cut -f2- "$tmp/all" | sort | uniq -d > "$tmp/dups"
if [ -s "$tmp/dups" ]; then
  echo "Symbols defined in more than one library:" >&2
  while IFS= read -r sym; do
    libs=$(awk -F'\t' -v s="$sym" '$2 == s { print $1 }' "$tmp/all" | tr '\n' ' ')
    echo "  $sym  ($libs)" >&2
  done < "$tmp/dups"
  exit 1
fi
echo "No symbol is defined in two of: $(for l in "$@"; do basename "$l"; done | tr '\n' ' ')"
