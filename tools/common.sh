# Shared steps of the build and test commands. Sourced, not run.
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${LMW_BUILD_DIR:-$source_dir/build}
prefix_dir=$build_dir/wineprefix

wine_env() {
    WINEPREFIX=$prefix_dir WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY= "$@"
}

# A persistent server makes every further Wine process cheap; it is stopped on exit.
start_wine() {
    mkdir -p "$prefix_dir"
    wine_env wineserver -p
    trap stop_wine EXIT INT TERM
    # Creating a fresh prefix takes a while; it runs during the compile.
    wine_env wineboot -i </dev/null >/dev/null 2>&1 &
    wineboot_pid=$!
}

wait_for_prefix() {
    wait "$wineboot_pid" || true
}

stop_wine() {
    wine_env wineserver -k 2>/dev/null || true
    wine_env wineserver -w 2>/dev/null || true
}

configure_and_build() {
    cmake -S "$source_dir" -B "$build_dir" \
        -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE="${LMW_BUILD_TYPE:-Debug}" >/dev/null
    cmake --build "$build_dir" --parallel "$(nproc)"
}
