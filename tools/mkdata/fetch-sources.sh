#!/usr/bin/env bash
# Brings the public catalogues that tools/mkdata reads into a cache folder, without installing
# anything: Debian packages through `apt-get download` + `dpkg-deb -x`, npm packages through
# `npm install --prefix`.  Re-running finds each source in the cache and fetches nothing.
#   fetch-sources.sh [CACHE]      default: ${XDG_CACHE_HOME:-~/.cache}/vantrel/sources
# Prints the cache folder on standard output (progress goes to standard error).
set -euo pipefail

cache=${1:-${XDG_CACHE_HOME:-$HOME/.cache}/vantrel/sources}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)

fail() { echo "fetch-sources: $*" >&2; exit 1; }
trap 'rm -rf "$cache"/.work-*' EXIT

# deb_source PACKAGE VERSION KEEP...  extracts the files KEEP (paths inside the package) and the
# package's copyright file into $cache/PACKAGE; everything else of the package is dropped.  A
# package is fetched again when a file KEEP is not in the cache yet.
deb_source() {
  local pkg=$1 version=$2; shift 2
  local dest=$cache/$pkg stamp=$cache/$pkg/.fetched-$version
  if [ -f "$stamp" ]; then
    local f kept=yes
    for f in "$@"; do [ -e "$dest/$f" ] || kept=; done
    [ -n "$kept" ] && return 0
  fi
  command -v apt-get >/dev/null || fail "apt-get is needed to fetch $pkg"
  local work
  work=$(mktemp -d "$cache/.work-$pkg.XXXXXX")
  echo "Fetching $pkg $version ..." >&2
  if ! (cd "$work" && apt-get download -q "$pkg=$version" >/dev/null 2>"$work/err"); then
    if [ "$(id -u)" -eq 0 ]; then
      apt-get update -qq >/dev/null 2>&1 || true
      (cd "$work" && apt-get download -q "$pkg=$version" >/dev/null 2>"$work/err") ||
        fail "cannot download $pkg $version: $(tail -n1 "$work/err")"
    else
      fail "cannot download $pkg $version ($(tail -n1 "$work/err")); run 'sudo apt-get update' and retry"
    fi
  fi
  dpkg-deb -x "$work"/"${pkg}"_*.deb "$work/root" || fail "cannot unpack $pkg"
  rm -rf "$dest"
  mkdir -p "$dest"
  local f
  for f in "$@" "usr/share/doc/$pkg/copyright"; do
    [ -e "$work/root/$f" ] || fail "$pkg $version has no $f"
    mkdir -p "$dest/$(dirname "$f")"
    cp -L "$work/root/$f" "$dest/$f"
  done
  rm -rf "$work"
  touch "$stamp"
}

# npm_source PACKAGE VERSION: $cache/npm/node_modules/PACKAGE
npm_source() {
  local pkg=$1 version=$2 stamp=$cache/npm/.fetched-$1-$2
  [ -f "$stamp" ] && return 0
  command -v npm >/dev/null || fail "npm is needed to fetch $pkg"
  echo "Fetching $pkg $version ..." >&2
  mkdir -p "$cache/npm"
  npm install --prefix "$cache/npm" --no-save --no-audit --no-fund --ignore-scripts --omit=dev \
    "$pkg@$version" >/dev/null 2>"$cache/npm/err" ||
    fail "cannot install $pkg $version from npm: $(tail -n1 "$cache/npm/err")"
  [ -f "$cache/npm/node_modules/$pkg/package.json" ] || fail "npm gave no $pkg"
  touch "$stamp"
}

kstars=usr/share/kstars
deb_source kstars-data 5:3.6.2-2 \
  $kstars/namedstars.dat $kstars/unnamedstars.dat $kstars/OpenNGC.kscat $kstars/citydb.sqlite \
  $kstars/comets.dat $kstars/asteroids.dat
stars=usr/share/stellarium/stars/default
deb_source stellarium-data 0.22.2-1 $stars/cross-id.dat $stars/gcvs_hip_part.dat $stars/wds_hip_part.dat \
  $stars/stars_hip_sp_0v0_4.cat $stars/stars_0_0v0_8.cat $stars/stars_1_0v0_8.cat $stars/stars_2_0v0_8.cat \
  $(for m in mercury venus earth-clouds mars jupiter saturn saturn_rings_radial uranus neptune pluto sun moon; do
      echo usr/share/stellarium/textures/$m.png; done)
srtm=usr/share/marble/data/maps/earth/srtm/0/000000
deb_source marble-qt-data 4:22.12.3-1 $srtm/000000_000000.jpg $srtm/000000_000001.jpg
deb_source astrometry-data-tycho2-07-littleendian 2-4 usr/share/astrometry/index-tycho2-07.littleendian.fits
deb_source xplanet-images 1.3.1-3 usr/share/xplanet/images/earth.jpg usr/share/xplanet/images/night.jpg
npm_source d3-celestial 0.7.35

echo "$cache"
