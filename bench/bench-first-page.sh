#!/usr/bin/env bash
# bench-first-page.sh BUILD_DIR [ROUNDS]
#
# The cold start of the app to its first painted page, process by process.
# Makes two device caches with bench_firstpage_prepare (the demo school, and
# a school with a content view of about 10 MB), then runs ROUNDS (15) rounds
# of five processes, in an order that turns by one every round:
#   - bench_firstpage_cold on each cache: the app from the process start to
#     the root page painted in its window (it then ends at once),
#   - bench_firstpage_bare: a bare Qt Widgets window to its first paint,
#   - bench_firstpage_parse on each cache's stored content view: the file
#     read and parsed with pugixml.
# Each round gives the ratio app / (bare window + 2 x parse) of each cache;
# the medians of the times and of the per-round ratios are printed, the
# target being at most 1x. The processes run on the offscreen platform.
# BUILD_DIR is a build with VANTEL_BUILD_BENCH (RelWithDebInfo or Release for
# meaningful numbers).
set -euo pipefail

build=$(cd "${1:?usage: bench-first-page.sh BUILD_DIR [ROUNDS]}" && pwd)
rounds=${2:-15}
bench="$build/bench"
for tool in bench_firstpage_prepare bench_firstpage_cold bench_firstpage_bare bench_firstpage_parse; do
  [ -x "$bench/$tool" ] || { echo "bench-first-page: $bench/$tool is missing; build it first" >&2; exit 2; }
done
[ -n "${EPOCHREALTIME:-}" ] || { echo "bench-first-page: needs bash 5 (EPOCHREALTIME)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

declare -A storage view
for school in demo large; do
  "$bench/bench_firstpage_prepare" "$work/$school" "$school" > "$work/$school.out" 2> "$work/$school.err" \
    || { echo "bench-first-page: preparing the $school cache failed" >&2; cat "$work/$school.err" >&2; exit 1; }
  storage[$school]=$(sed -n 's/^storage //p' "$work/$school.out")
  view[$school]=$(sed -n 's/^content-view //p' "$work/$school.out")
done

# Milliseconds of one run of the command; the run must end with status 0.
run_ms() {
  local start=$EPOCHREALTIME
  if ! "$@" > /dev/null 2>> "$work/runs.err"; then
    echo "bench-first-page: $* failed" >&2; tail -5 "$work/runs.err" >&2; exit 1
  fi
  local end=$EPOCHREALTIME
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", (b - a) * 1000 }'
}

runs=(app_demo app_large bare parse_demo parse_large)
run() {
  case $1 in
    app_demo) run_ms "$bench/bench_firstpage_cold" "${storage[demo]}" ;;
    app_large) run_ms "$bench/bench_firstpage_cold" "${storage[large]}" ;;
    bare) run_ms "$bench/bench_firstpage_bare" ;;
    parse_demo) run_ms "$bench/bench_firstpage_parse" "${view[demo]}" ;;
    parse_large) run_ms "$bench/bench_firstpage_parse" "${view[large]}" ;;
  esac
}

# One round of each before the measured ones: the files in the page cache.
for name in "${runs[@]}"; do run "$name" > /dev/null; done

declare -A times
ratios_demo=()
ratios_large=()
for round in $(seq 1 "$rounds"); do
  declare -A t=()
  for i in "${!runs[@]}"; do
    name=${runs[$(((i + round) % ${#runs[@]}))]}
    t[$name]=$(run "$name")
    times[$name]="${times[$name]:-} ${t[$name]}"
  done
  rd=$(awk -v a="${t[app_demo]}" -v b="${t[bare]}" -v p="${t[parse_demo]}" 'BEGIN { printf "%.2f", a / (b + 2 * p) }')
  rl=$(awk -v a="${t[app_large]}" -v b="${t[bare]}" -v p="${t[parse_large]}" 'BEGIN { printf "%.2f", a / (b + 2 * p) }')
  ratios_demo+=("$rd")
  ratios_large+=("$rl")
  echo "round $round: app ${t[app_demo]} / ${t[app_large]} ms (demo / 10 MB), bare window ${t[bare]} ms," \
       "parse ${t[parse_demo]} / ${t[parse_large]} ms; ratio ${rd}x / ${rl}x"
done

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
size_mb=$(stat -c %s "${view[large]}" | awk '{ printf "%.1f", $1 / 1048576 }')
# shellcheck disable=SC2086
echo "medians of $rounds rounds: app $(median ${times[app_demo]}) ms (demo), $(median ${times[app_large]}) ms (${size_mb} MB content view);" \
     "bare window $(median ${times[bare]}) ms; parse $(median ${times[parse_demo]}) ms (demo), $(median ${times[parse_large]}) ms (${size_mb} MB)"
echo "cold first page, demo school: app / (bare window + 2 x parse) = $(median "${ratios_demo[@]}")x, median of per-round ratios (target <= 1x)"
echo "cold first page, ${size_mb} MB content view: app / (bare window + 2 x parse) = $(median "${ratios_large[@]}")x, median of per-round ratios (target <= 1x)"
echo "load: $(uptime)"
