#!/bin/sh
# Runs the fuzz targets, each for the given number of seconds:
#   tools/fuzz.sh 600               every target
#   tools/fuzz.sh 60 gif wmf        only these
# Builds them in build-fuzz with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer. The corpus grows in build-fuzz/corpus/<target>,
# seeded from tests/fuzz/corpus/<target>; an input that fails lands in
# build-fuzz/artifacts/<target>/ and belongs, once mended, in
# tests/fuzz/regressions/<target>/, where every test run replays it.
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-600}"
[ $# -gt 0 ] && shift
targets="${*:-gif wav wmf midi avi settings}"

launcher=""
command -v ccache >/dev/null && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
export CCACHE_BASEDIR="$PWD"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DKLAVERDAK_FUZZ=ON $launcher >/dev/null
names=""
for t in $targets; do names="$names fuzz_$t"; done
# shellcheck disable=SC2086
cmake --build build-fuzz -j2 --target $names

export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
# Short allocation stacks and a small quarantine: each input allocates and
# frees whole pictures, and recording deep stacks for every one of them, or
# keeping 256 MB of freed ones, costs more time than the parsing under test.
# Freed memory is still poisoned, so a late use is still caught.
export ASAN_OPTIONS="${ASAN_OPTIONS:-malloc_context_size=3:quarantine_size_mb=16:max_malloc_fill_size=0}"
# FluidSynth renders through OpenMP; one thread keeps each run on one core.
export OMP_NUM_THREADS=1
status=0
for t in $targets; do
  case "$t" in
    gif) max_len=12000 ;;
    avi) max_len=40000 ;;
    *) max_len=8192 ;;
  esac
  mkdir -p "build-fuzz/corpus/$t" "build-fuzz/artifacts/$t"
  echo "== fuzz_$t for $seconds s"
  if ! "build-fuzz/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
         -max_len="$max_len" -dict="tests/fuzz/dict/$t.dict" -print_final_stats=1 \
         -artifact_prefix="build-fuzz/artifacts/$t/" \
         "build-fuzz/corpus/$t" "tests/fuzz/corpus/$t" >"build-fuzz/fuzz_$t.log" 2>&1; then
    status=1
    echo "fuzz_$t FAILED: see build-fuzz/fuzz_$t.log and build-fuzz/artifacts/$t/"
  fi
  grep -E "^(stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb)|(DONE|INITED) +cov:" \
       "build-fuzz/fuzz_$t.log" | tail -5
done
exit $status
