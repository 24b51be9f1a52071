# Sourced by the whole-process benchmarks, with $root set: installs what is missing,
# then builds the given targets, optimised, in the `bench` preset's folder, which it
# names in $build. One folder serves every benchmark, so none builds the program again.
#   source "$root/bench/build_targets.sh" TARGET...
build="$root/build/bench"
"$root/scripts/install-deps.sh"
cmake --preset bench -S "$root" >/dev/null
cmake --build "$build" --target "$@" >/dev/null
