#!/usr/bin/env bash
# bench-sync.sh BUILD_DIR [COUNT] [SIZE_KB] [ROUNDS]
#
# The media step of a download against plain parallel HTTP: generates a
# content set of COUNT (200) media files of SIZE_KB (200) KB each, serves it
# with standin-content on a free port of 127.0.0.1, then times
#   - pagora-sync: the whole download of the cache manager (sign-in, the three
#     request groups, every media file, at most 10 at a time), and
#   - curl --parallel --parallel-max 10 fetching the same files,
# ROUNDS (5) times each, one after the other, and prints the best times,
# their ratio (target: at most 1.3) and the peak memory of the download above
# idle (target: at most 64 MB). The processor time (user + system) of both
# clients is printed beside: on a busy machine the wall times follow it more
# than the transfer. BUILD_DIR is a build with the targets standin-content and
# pagora-sync (a Release build for meaningful numbers).
set -euo pipefail

build=$(cd "${1:?usage: bench-sync.sh BUILD_DIR [COUNT] [SIZE_KB] [ROUNDS]}" && pwd)
count=${2:-200}
size_kb=${3:-200}
rounds=${4:-5}
root=$(cd "$(dirname "$0")/.." && pwd)
standin="$build/tools/StandIn/standin-content"
sync="$build/tools/pagora-sync/pagora-sync"
for tool in "$standin" "$sync"; do
  [ -x "$tool" ] || { echo "bench-sync: $tool is missing; build it first" >&2; exit 2; }
done
command -v curl >/dev/null || { echo "bench-sync: curl is missing (scripts/install-deps)" >&2; exit 2; }

work=$(mktemp -d)
standin_pid=
cleanup() {
  if [ -n "$standin_pid" ]; then kill "$standin_pid" 2>/dev/null || true; wait "$standin_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The content set: the demo school with its media list replaced.
cp -r "$root/tools/demo-content" "$work/content"
mkdir -p "$work/content/bench-media"
{
  echo '<MediaItems>'
  for i in $(seq 1 "$count"); do
    head -c $((size_kb * 1024)) /dev/urandom > "$work/content/bench-media/$i.bin"
    echo "  <MediaItem MediaItemId=\"$((8000 + i))\" MediaItemTypeId=\"1\" file=\"bench-media/$i.bin\"/>"
  done
  echo '</MediaItems>'
} > "$work/content/media.xml"

"$standin" --port 0 --content "$work/content" > "$work/standin.out" 2> "$work/standin.err" &
standin_pid=$!
for _ in $(seq 1 100); do
  grep -q '^Image service:' "$work/standin.out" 2>/dev/null && break
  sleep 0.1
done
wsdl=$(sed -n 's/^Content service description: //p' "$work/standin.out")
image=$(sed -n 's/^Image service: //p' "$work/standin.out")
[ -n "$wsdl" ] && [ -n "$image" ] || { echo "bench-sync: the stand-in did not start" >&2; cat "$work/standin.err" >&2; exit 1; }

for i in $(seq 1 "$count"); do
  echo "url = \"$image?id=$((8000 + i))&original=true\""
  echo "output = \"$work/curl/$((8000 + i)).mi\""
done > "$work/curl.cfg"

now() { date +%s.%N; }
# Processor seconds (user + system) of the command timed into the file.
TIMEFORMAT='%U %S'
cpu_seconds() { awk '{printf "%.3f", $1 + $2}' "$1"; }
minimum() { echo "${1:-$2} $2" | awk '{print ($2 < $1) ? $2 : $1}'; }
best_sync=
best_curl=
best_sync_cpu=
best_curl_cpu=
peak_kb=0
for round in $(seq 1 "$rounds"); do
  rm -rf "$work/sync" "$work/curl"
  mkdir -p "$work/curl"
  start=$(now)
  if ! { time PAGORA_ROLE_PASSWORD=demopass "$sync" --wsdl "$wsdl" --app-id 103 --data-dir "$work/sync" \
      --memory-report 2> "$work/sync.log"; } 2> "$work/sync.cpu"; then
    echo "bench-sync: pagora-sync failed" >&2; cat "$work/sync.log" >&2; exit 1
  fi
  sync_s=$(echo "$(now) $start" | awk '{printf "%.3f", $1 - $2}')
  sync_cpu=$(cpu_seconds "$work/sync.cpu")
  files=$(find "$work/sync" -name '*.mi' | wc -l)
  [ "$files" -ge "$count" ] || { echo "bench-sync: pagora-sync stored $files of $count files" >&2; exit 1; }
  kb=$(sed -n 's/.* download \(-\{0,1\}[0-9]*\) kB$/\1/p' "$work/sync.log")
  [ -n "$kb" ] && [ "$kb" -gt "$peak_kb" ] && peak_kb=$kb

  start=$(now)
  { time curl --silent --show-error --no-progress-meter --fail --parallel --parallel-max 10 --config "$work/curl.cfg"; } \
    2> "$work/curl.cpu"
  curl_s=$(echo "$(now) $start" | awk '{printf "%.3f", $1 - $2}')
  curl_cpu=$(cpu_seconds "$work/curl.cpu")
  files=$(find "$work/curl" -name '*.mi' | wc -l)
  [ "$files" -ge "$count" ] || { echo "bench-sync: curl stored $files of $count files" >&2; exit 1; }

  echo "round $round: pagora-sync ${sync_s}s (cpu ${sync_cpu}s), curl ${curl_s}s (cpu ${curl_cpu}s)"
  best_sync=$(minimum "$best_sync" "$sync_s")
  best_curl=$(minimum "$best_curl" "$curl_s")
  best_sync_cpu=$(minimum "$best_sync_cpu" "$sync_cpu")
  best_curl_cpu=$(minimum "$best_curl_cpu" "$curl_cpu")
done

total_mb=$(echo "$count $size_kb" | awk '{printf "%.1f", $1 * $2 / 1024}')
echo "files: $count x $size_kb KB = $total_mb MB"
echo "best: pagora-sync ${best_sync}s, curl --parallel-max 10 ${best_curl}s"
echo "ratio pagora-sync / curl: $(echo "$best_sync $best_curl" | awk '{printf "%.2f", $1 / $2}')x (target <= 1.3x)"
echo "processor time, best: pagora-sync ${best_sync_cpu}s, curl ${best_curl_cpu}s"
echo "peak memory of the download above idle: $(echo "$peak_kb" | awk '{printf "%.1f", $1 / 1024}') MB (target <= 64 MB)"
