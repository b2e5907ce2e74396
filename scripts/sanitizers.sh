#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer in a
# build folder of their own (build-san) and runs them: a read past a buffer,
# a use after free, a misaligned or overflowing operation stops the test
# that did it, with the stack.
#
#   scripts/sanitizers.sh              every test program
#   scripts/sanitizers.sh -R programa  only the ctest names matching (ctest's -R)
#
# Leaks are not reported (Qt keeps its singletons to the end of the process).
source "$(dirname "$0")/comum.sh"
instala_pacotes
export NORVAT_BUILD="${NORVAT_BUILD_SAN:-$raiz/build-san}"
pasta_build="$NORVAT_BUILD"
if [[ ! -f "$pasta_build/build.ninja" ]]; then
  cmake -S "$raiz" -B "$pasta_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DNORVAT_SEM_DEPURACAO=OFF -DNORVAT_WERROR=OFF \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined"
fi
compila
cd "$pasta_build"
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" "$@"
