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
  fonts-dejavu-core xvfb xauth clang clang-format libclang-rt-dev libcups2-dev poppler-utils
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

# help_pictures DIR: the pictures of the help pages in DIR/docs/images, from one headless run with
# user folders of its own (the first sky at the present date and time): the sky window with the
# toolbox and the status bar over it, those two alone, and the windows the manual describes, each
# shot as it comes to the front; then the diagrams.  The toolbox's buttons are 26 pixels apart
# from (23, 85), its clock button the 16th and its navigator the 7th; the identifications click
# the middle of the sky window, where Find centres the object.  The menus' titles lie at the x
# given, their items 20 pixels apart from y 33, a line taking 8.  Buttons inside a window are
# clicked where its dialog resource places the window and the item.
help_pictures() {
  local dir=$1 run helpc=$1/tools/helpc/helpc images=$1/docs/images
  run=$(mktemp -d)
  mkdir -p "$run/data/vantrel/data2/misc" "$images"
  echo seen > "$run/data/vantrel/data2/misc/doot.txt"
  {
    printf 'wait 40\nwindowshot 640 400 %s\nwindowshot 20 85 %s\nwindowshot 100 786 %s\n' \
      "$run/sky.png" "$run/toolbox.png" "$run/status.png"
    # The date and time window's Place… button, then the place window's Cancel.
    printf 'key d cmd\nwait 30\nwindowshot front %s\nclick 544 339\nwait 30\nwindowshot front %s\n' \
      "$run/date.png" "$run/place.png"
    printf 'click 576 432\nwait 30\nkey w cmd\nwait 30\n'
    printf 'click 413 85\nwait 30\nwindowshot front %s\nkey w cmd\nwait 30\n' "$run/clock.png"
    printf 'click 179 85\nwait 30\nwindowshot front %s\nkey w cmd\nwait 30\n' "$run/navigator.png"
    # Menu title, item and picture: File > Start-up Preferences, View > What's Up, Planets > Fly-by,
    # Info > Month Calendar and Coming Events, Extras > All-Sky Chart, Tools > Aim Panel and Nearby
    # Stars.
    for menu in "103 121 startup" "192 101 whats-up" "249 61 flyby" "357 33 calendar" "357 73 events" \
      "409 53 all-sky" "464 33 aim" "464 113 nearby"; do
      set -- $menu
      printf 'click %s 9\nwait 20\nclick %s %s\nwait 60\nwindowshot front %s\nkey w cmd\nwait 30\n' \
        "$1" "$(($1 + 40))" "$2" "$run/$3.png"
    done
    # Menu title, the item that opens the submenu, the submenu's item and picture: View >
    # Viewpoint > Set Viewpoint, Info > Moon > Lunar Phases, Extras > Observing > Ephemeris and
    # Planning Guide, Tools > Planet Guides > Planet Guide and Planet Rise and Set.
    for menu in "192 141 475 237 set-viewpoint" "357 269 580 289 lunar-phases" "409 193 635 193 ephemeris" \
      "409 193 650 213 planning" "464 141 675 141 planet-guide" "464 141 690 161 rise-set"; do
      set -- $menu
      printf 'click %s 9\nwait 20\nmove %s %s\nwait 20\nclick %s %s\nwait 60\nwindowshot front %s\n' \
        "$1" "$(($1 + 40))" "$2" "$3" "$4" "$run/$5.png"
      printf 'key w cmd\nwait 30\n'
    done
    # A day in the month calendar's third row, which always lies in the month.
    printf 'click 357 9\nwait 20\nclick 397 33\nwait 60\nclick 380 340\nwait 60\nwindowshot front %s\n' "$run/day.png"
    printf 'key w cmd\nwait 30\nkey w cmd\nwait 30\n'
    # Stars > Find > A Star…, then its Cancel.
    printf 'click 310 9\nwait 20\nmove 350 93\nwait 20\nclick 480 181\nwait 60\nwindowshot front %s\n' \
      "$run/find-star.png"
    printf 'click 372 284\nwait 30\n'
    printf 'key f cmd\nwait 30\nwindowshot front %s\nkey w cmd\nwait 30\nkey e cmd\nwait 30\n' "$run/find.png"
    for object in Sirius Jupiter Moon M1; do
      # The Messier objects are off at the first start.
      [ "$object" = M1 ] && printf 'key m cmd\nwait 30\n'
      printf 'key f cmd\nwait 30\ntype %s\nkey return\nwait 30\nkey w cmd\nwait 30\nclick 640 420\nwait 120\n' "$object"
      printf 'windowshot front %s\n' "$run/$object.png"
      # The Moon window's Explore button.
      [ "$object" = Moon ] && printf 'click 788 316\nwait 60\nwindowshot front %s\nkey w cmd\nwait 30\n' "$run/explore.png"
      printf 'key w cmd\nwait 30\n'
    done
  } > "$run/pictures.script"
  XDG_DATA_HOME="$run/data" XDG_CONFIG_HOME="$run/config" timeout 120 \
    "$dir/vantrel" --headless --root "$dir" --size 1280x800 --script "$run/pictures.script" >/dev/null
  "$helpc" picture --in "$run/sky.png" --width 460 --out "$images/sky-window.pict"
  "$helpc" picture --in "$run/sky.png" --part 330 280 740 1000 --width 220 --out "$images/sky-view.pict"
  "$helpc" picture --in "$run/toolbox.png" --width 520 --out "$images/toolbox.pict"
  "$helpc" picture --in "$run/status.png" --part 0 0 22 492 --out "$images/status-bar.pict"
  # The windows, each at most as wide as the help window's text.
  for shot in date:date-time clock:clock-control navigator:navigator find:find Sirius:star-window \
    Jupiter:planet-window Moon:moon-window startup:start-up whats-up:whats-up calendar:month-calendar \
    events:coming-event all-sky:all-sky-chart aim:aim-panel nearby:nearby-stars lunar-phases:lunar-phases \
    ephemeris:ephemeris planning:planning planet-guide:planet-guide rise-set:rise-set flyby:fly-by \
    set-viewpoint:set-viewpoint place:place day:day explore:explore M1:deep-sky-window find-star:find-star; do
    "$helpc" picture --in "$run/${shot%%:*}.png" --most 520 --out "$images/${shot#*:}.pict"
  done
  "$helpc" diagram inner-planets --size 200 --out "$images/inner-planets.pict"
  rm -rf "$run"
}

# share_data FROM TO: the sanitizer build reads the data of the normal build.
share_data() {
  for d in data1 data2 data3 data GAME; do ln -sfn "../$1/$d" "$2/$d"; done
}

# Three tests a job: most of a test's time is the real program's clock, not the processor's.
# A failure is told again at the very end, where the tail of a long log still shows it: each
# failed check with the lines that explain it, what a sanitizer reported, then the names of the
# failed tests.
run_tests() {
  local dir=$1 status=0 log=$1/Testing/Temporary/LastTest.log
  ctest --test-dir "$dir" -j "$((jobs * 3))" --output-on-failure --timeout 900 || status=$?
  if [ "$status" -ne 0 ] && [ -f "$log" ]; then
    echo "What failed:"
    grep -h -A6 ': Failure$' "$log" | grep -v '^--$' | tail -n 40 || true
    grep -h -E 'runtime error:|^SUMMARY: ' "$log" | sort -u | tail -n 10 || true
    grep -h -E '^\[  FAILED  \] .*\([0-9]+ ms\)$' "$log" | sort -u || true
  fi
  return "$status"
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
