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

# Optimised with debug information (the mingw-release preset) unless LMW_BUILD_TYPE asks
# for Debug (the mingw-debug preset) or another CMake build type.
configure_and_build() {
    build_type=${LMW_BUILD_TYPE:-RelWithDebInfo}
    case $build_type in
        Debug) preset=mingw-debug ;;
        *) preset=mingw-release ;;
    esac
    cmake -S "$source_dir" -B "$build_dir" --preset "$preset" \
        -DCMAKE_BUILD_TYPE="$build_type" >/dev/null
    cmake --build "$build_dir" --parallel "$(nproc)"
}
