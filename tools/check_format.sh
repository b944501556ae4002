#!/usr/bin/env bash
# Fails, naming each file and line, when a C++ source of the tree is not in the house format
# (.clang-format).  Usage: tools/check_format.sh [clang-format]; `clang-format -i FILE` mends one.
set -euo pipefail
format=${1:-clang-format}
cd "$(dirname "$0")/.."
folders=(SRC MacSrc Toolbox tools tests bench fuzz)
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z -- "${folders[@]/%//*.cpp}" "${folders[@]/%//*.h}" | xargs -0 "$format" --dry-run -Werror
else
  find "${folders[@]}" \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 "$format" --dry-run -Werror
fi
