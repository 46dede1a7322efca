#!/usr/bin/env bash
# Formats every C++ source of the tree (src, include, tests, tools, bench)
# with the pinned .clang-format, in place.
# Usage: scripts/format.sh          formats the files
#        scripts/format.sh --check  lists the files it would change and exits
#                                   1 when there are any; changes nothing
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages clang-format

check=false
case "${1:-}" in
  "") ;;
  --check) check=true ;;
  *) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2 ;;
esac

# The style is pinned for this version; another may format differently.
version=$(clang-format --version | grep -o '[0-9][0-9]*\.[0-9.]*' | head -1)
[ "${version%%.*}" = 14 ] || echo "clang-format $version: the style is pinned for 14" >&2

mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard -- \
                          'src/*.cpp' 'src/*.h' 'include/*.h' 'tests/*.cpp' 'tests/*.h' \
                          'tools/*.cpp' 'tools/*.h' 'bench/*.cpp' 'bench/*.h')
if ! $check; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 16 -P 8 clang-format -i --style=file
  exit 0
fi
differing=$(printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P 8 sh -c \
  'clang-format --style=file "$0" | cmp -s - "$0" || echo "$0"' | sort)
[ -z "$differing" ] && exit 0
echo "$differing"
exit 1
