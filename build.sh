#!/usr/bin/env bash
# Kestrovan build entry point.
#   ./build.sh run    install what is missing, build the game (and what it ships), start it
#   ./build.sh test   install what is missing, build both test trees, run every test
#   ./build.sh fuzz TARGET [SECONDS]   fuzz a game-file reader (game_file, free_text, any_file, stats_record)
#   ./build.sh installer  build, then start the installer from the distribution folder
set -euo pipefail
cd "$(dirname "$0")"
top=$(pwd)
# KESTROVAN_JOBS caps parallel jobs; KESTROVAN_CMAKE_ARGS adds configure options (e.g. a compiler launcher).
jobs=${KESTROVAN_JOBS:-$(nproc 2>/dev/null || echo 2)}

if [ "${1:-}" = fuzz ]; then
  tools/install-deps.sh --fuzz
else
  tools/install-deps.sh
fi

configure() { # dir, extra cmake args...
  local dir=$1; shift
  # shellcheck disable=SC2086
  cmake -S "$top" -B "$dir" -G Ninja ${KESTROVAN_CMAKE_ARGS:-} "$@" >/dev/null
}

fuzz_targets=(game_file free_text any_file stats_record)
fuzz_available() {
  command -v clang++ >/dev/null 2>&1 &&
    ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a >/dev/null 2>&1
}
build_fuzz() {
  CXX=clang++ configure build-fuzz -DKESTROVAN_FUZZ=ON -DKESTROVAN_WERROR=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1"
  cmake --build build-fuzz -j "$jobs"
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
    # The libFuzzer programs, once over their corpus, when clang and its fuzzer runtime are here.
    if fuzz_available; then
      build_fuzz
      for t in "${fuzz_targets[@]}"; do
        build-fuzz/bin/kestrovan_fuzz_$t -runs=0 tests/fuzz/corpus/$t 2>&1 | tail -n 1
      done
    else
      echo "fuzz: clang or its libFuzzer runtime is missing; the libFuzzer programs are not built"
    fi
    (cd build-test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")
    ;;
  fuzz)
    target=${2:-}
    seconds=${3:-600}
    if [[ ! " ${fuzz_targets[*]} " =~ " $target " ]]; then
      echo "usage: $0 fuzz game_file|free_text|any_file|stats_record [seconds]" >&2
      exit 2
    fi
    build_fuzz
    # New inputs go to the scratch copy; the checked-in corpus is only read.
    mkdir -p build-fuzz/corpus/$target
    cp -n tests/fuzz/corpus/$target/* build-fuzz/corpus/$target/ 2>/dev/null || true
    exec build-fuzz/bin/kestrovan_fuzz_$target -max_total_time="$seconds" \
      -artifact_prefix=build-fuzz/ build-fuzz/corpus/$target tests/fuzz/corpus/$target
    ;;
  *)
    echo "usage: $0 run|test|installer|fuzz TARGET [SECONDS]" >&2
    exit 2
    ;;
esac
