#!/usr/bin/env bash
# Installs the build into a scratch prefix and builds the host program of
# this folder outside the tree against the installed files alone, once
# through pkg-config and once through find_package; each host exports a
# page, and qpdf must find the file clean.
#
#   ConsumeInstalled.sh <build dir> <cmake> <c++ compiler> [sanitizer flags]
set -euo pipefail
build=$1 cmake=$2 cxx=$3 flags=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
# The host's sources go with it: nothing of the tree is on any path.
cp "$here/InstalledHost.cpp" "$here/CMakeLists.txt" "$scratch/"
export XDG_CONFIG_HOME=$scratch/config HOME=$scratch/config

clean() {  # the export's file passes qpdf --check without a warning
  local report
  report=$(qpdf --check "$1" 2>&1) || { echo "$report"; return 1; }
  if grep -q WARNING <<<"$report"; then echo "$report"; return 1; fi
}

uses_installed_library() {  # the host loads the installed library
  local libraries
  libraries=$(ldd "$1")
  grep -q "libpympdf.so.* => $prefix/" <<<"$libraries" || { echo "$libraries"; return 1; }
}

echo "== pkg-config"
pc_dir=$(dirname "$(find "$prefix" -name pympdf.pc)")
read -r -a pc_flags <<<"$(PKG_CONFIG_PATH=$pc_dir pkg-config --cflags --libs pympdf)"
read -r -a extra <<<"$flags"
"$cxx" -std=c++20 "${extra[@]}" "$scratch/InstalledHost.cpp" "${pc_flags[@]}" \
  -o "$scratch/pkgconfig_host"
libdir=$(PKG_CONFIG_PATH=$pc_dir pkg-config --variable=libdir pympdf)
LD_LIBRARY_PATH=$libdir uses_installed_library "$scratch/pkgconfig_host"
LD_LIBRARY_PATH=$libdir "$scratch/pkgconfig_host" "$scratch/pkgconfig.pdf"
clean "$scratch/pkgconfig.pdf"

echo "== find_package"
"$cmake" -S "$scratch" -B "$scratch/build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
grep -q "^pympdf_DIR:PATH=$prefix/" "$scratch/build/CMakeCache.txt" ||
  { grep pympdf_DIR "$scratch/build/CMakeCache.txt"; exit 1; }
"$cmake" --build "$scratch/build" >/dev/null
uses_installed_library "$scratch/build/installed_host"
"$scratch/build/installed_host" "$scratch/find_package.pdf"
clean "$scratch/find_package.pdf"
echo "both hosts exported clean files"
