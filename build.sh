#!/usr/bin/env bash
# Kestrovan build entry point.
#   ./build.sh run    install what is missing, build the game (and what it ships), start it
#   ./build.sh test   install what is missing, build both test trees, run every test
#   ./build.sh installer  build, then start the installer from the distribution folder
set -euo pipefail
cd "$(dirname "$0")"
top=$(pwd)
# KESTROVAN_JOBS caps parallel jobs; KESTROVAN_CMAKE_ARGS adds configure options (e.g. a compiler launcher).
jobs=${KESTROVAN_JOBS:-$(nproc 2>/dev/null || echo 2)}

tools/install-deps.sh

configure() { # dir, extra cmake args...
  local dir=$1; shift
  # shellcheck disable=SC2086
  cmake -S "$top" -B "$dir" -G Ninja ${KESTROVAN_CMAKE_ARGS:-} "$@" >/dev/null
}

case "${1:-}" in
  run)
    configure build
    cmake --build build -j "$jobs" --target kestrovan22
    exec build/bin/kestrovan22
    ;;
  installer)
    configure build
    cmake --build build -j "$jobs" --target dist
    exec build/dist/kestrovan_install
    ;;
  test)
    # Sanitizer tree first, normal tree last, so the output ends with ctest's summary.
    # Both keep line tables only (-g1): enough for stack traces, and much quicker to build.
    configure build-san -DKESTROVAN_SANITIZE=ON -DKESTROVAN_WERROR=ON \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
    cmake --build build-san -j "$jobs"
    (cd build-san && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")
    configure build-test -DKESTROVAN_WERROR=ON \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
    cmake --build build-test -j "$jobs"
    (cd build-test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")
    ;;
  *)
    echo "usage: $0 run|test|installer" >&2
    exit 2
    ;;
esac
