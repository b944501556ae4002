#!/usr/bin/env bash
# Set-up, build, run and test on a Debian machine.  See README.md.
#   ./build.sh run [program options]   install what is missing, build, start the planetarium
#   ./build.sh test                    install what is missing, build and run every test,
#                                      normally and under AddressSanitizer + UBSan, and the
#                                      fuzz harnesses
#   ./build.sh data                    install what is missing, build the program and its data
#                                      in build/, run nothing
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
cd "$top"

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libfreetype-dev libpng-dev libjpeg-dev libcairo2-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev
  libgtest-dev libgmock-dev libbenchmark-dev liberfa-dev libsqlite3-dev libx11-dev
  fonts-dejavu-core xvfb xauth clang libclang-rt-dev libcups2-dev poppler-utils
)

jobs=${JOBS:-$(nproc 2>/dev/null || echo 4)}

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build DIR [cmake options...]
build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

# build_data DIR: the data folders of a source build (data1-3, data and GAME beside DIR/vantrel).  mkdata
# compiles in much of the core (dates, frames, orbits, lists, the state and resource writers),
# so no short list of files tells when its result changes: it runs on every build (a few
# seconds, from the sources fetched into a cache) into a scratch folder, and the data folders are
# replaced only when what it made differs from what is there.
build_data() {
  local dir=$1 cache scratch d same=1
  cache=$(tools/mkdata/fetch-sources.sh | tail -n1)
  cmake --build "$dir" -j "$jobs" --target mkdata
  scratch=$(mktemp -d "$dir/.data-scratch.XXXXXX")
  if ! "$dir/tools/mkdata/mkdata" --sources "$cache" --out "$scratch" >/dev/null; then
    rm -rf "$scratch"
    return 1
  fi
  for d in data1 data2 data3 data GAME; do
    diff -rq "$scratch/$d" "$dir/$d" >/dev/null 2>&1 || same=0
  done
  rm -rf "$scratch"
  [ "$same" = 1 ] || "$dir/tools/mkdata/mkdata" --sources "$cache" --out "$dir"
}

# help_pictures DIR: the pictures of the help pages in DIR/docs/images: the sky window as the
# program starts, from a headless run with user folders of its own, and the diagrams.
help_pictures() {
  local dir=$1 run
  run=$(mktemp -d)
  mkdir -p "$run/data/vantrel/data2/misc" "$dir/docs/images"
  echo seen > "$run/data/vantrel/data2/misc/doot.txt"
  printf 'wait 40\nscreenshot %s\n' "$run/sky.png" > "$run/pictures.script"
  XDG_DATA_HOME="$run/data" XDG_CONFIG_HOME="$run/config" timeout 120 \
    "$dir/vantrel" --headless --root "$dir" --size 1280x800 --script "$run/pictures.script" >/dev/null
  "$dir/tools/helpc/helpc" picture --in "$run/sky.png" --part 225 315 615 975 --width 220 \
    --out "$dir/docs/images/sky-window.pict"
  "$dir/tools/helpc/helpc" diagram inner-planets --size 200 --out "$dir/docs/images/inner-planets.pict"
  rm -rf "$run"
}

# share_data FROM TO: the sanitizer build reads the data of the normal build.
share_data() {
  for d in data1 data2 data3 data GAME; do ln -sfn "../$1/$d" "$2/$d"; done
}

run_tests() {
  local dir=$1
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 900
}

case "${1:-}" in
  run)
    shift
    install_missing
    build build
    build_data build
    [ -f build/docs/images/sky-window.pict ] || help_pictures build
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
      exec build/vantrel "$@"
    else
      echo "No display: rendering the start-up sky headless."
      exec build/vantrel --headless --screenshot build/startup-sky.png "$@"
    fi
    ;;
  data)
    install_missing
    build build
    build_data build
    help_pictures build
    ;;
  test)
    install_missing
    build build
    build_data build
    help_pictures build
    run_tests build
    build build-asan -DVANTREL_SANITIZE=ON -DVANTREL_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
    share_data build build-asan
    mkdir -p build-asan/docs/images && cp build/docs/images/* build-asan/docs/images/
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      run_tests build-asan
    # The fuzz harnesses need clang's libFuzzer; each runs for a fixed number of inputs.
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVANTREL_FUZZ=ON \
      -DVANTREL_TESTS=OFF -DVANTREL_BENCH=OFF >/dev/null
    cmake --build build-fuzz -j "$jobs" --target fuzz_harnesses
    run_tests build-fuzz
    ;;
  *)
    echo "usage: ./build.sh run [program options] | ./build.sh test | ./build.sh data" >&2
    exit 2
    ;;
esac
