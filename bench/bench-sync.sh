#!/usr/bin/env bash
# bench-sync.sh BUILD_DIR [COUNT] [SIZE_KB] [ROUNDS] [VIEW_MB]
#
# The download of the cache manager against plain parallel HTTP, and its
# peak memory with two large content views. Generates a content set of COUNT
# (200) media files of SIZE_KB (200) KB each (the demo school with its media
# list replaced), serves it with standin-content on a free port of 127.0.0.1,
# and then
#   1. times, in ROUNDS (5) paired rounds, pagora-sync (the whole download:
#      sign-in, the three request groups, every media file, at most 10 at a
#      time) and curl --parallel --parallel-max 10 fetching the same files,
#      one after the other in each round, the order turning from round to
#      round, and prints the median of the per-round ratios (target: at most
#      1.3);
#   2. gives both languages of the demo school a content view of about
#      VIEW_MB (10) MB and runs pagora-sync 3 times more for the peak memory
#      of the download above idle (target: at most 64 MB above idle, or twice
#      the largest content view, whichever is larger).
# After every run the stored files are checked against the served ones:
# every media file in the device cache (and every file curl wrote) must equal
# the file the stand-in serves for its id, byte for byte, and every served
# file must be there; the script fails loudly otherwise. The processor time
# (user + system) of both clients is printed beside: on a busy machine the
# wall times follow it more than the transfer. BUILD_DIR is a build with the
# targets standin-content and pagora-sync (RelWithDebInfo or Release for
# meaningful numbers).
set -euo pipefail

usage="usage: bench-sync.sh BUILD_DIR [COUNT] [SIZE_KB] [ROUNDS] [VIEW_MB]"
build=$(cd "${1:?$usage}" && pwd)
count=${2:-200}
size_kb=${3:-200}
rounds=${4:-5}
view_mb=${5:-10}
memory_runs=3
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
fail() { echo "bench-sync: FAILED: $*" >&2; exit 1; }

# The content set: the demo school with its media list replaced. Media item
# 8000 + i is the file bench-media/i.bin. The school's offline map area goes:
# its tiles are no media files, and curl does not fetch them.
content="$work/content"
cp -r "$root/tools/demo-content" "$content"
for language in de en; do
  awk '
    /<ContentItem / { block = $0; inside = 1; next }
    inside { block = block "\n" $0; if (/<\/ContentItem>/) { inside = 0; if (block !~ /<MapOfflineData/) print block } ; next }
    { print }' "$content/content-$language.xml" > "$content/content-$language.xml.new"
  mv "$content/content-$language.xml.new" "$content/content-$language.xml"
  ! grep -q '<MapOfflineData' "$content/content-$language.xml" || fail "the offline area of content-$language.xml is still there"
done
mkdir -p "$content/bench-media"
{
  echo '<MediaItems>'
  for i in $(seq 1 "$count"); do
    head -c $((size_kb * 1024)) /dev/urandom > "$content/bench-media/$i.bin"
    echo "  <MediaItem MediaItemId=\"$((8000 + i))\" MediaItemTypeId=\"1\" file=\"bench-media/$i.bin\"/>"
  done
  echo '</MediaItems>'
} > "$content/media.xml"

# Gives a language's content document (content-KEY.xml of the demo school)
# generated pages and texts until it holds about VIEW_MB MB: pages under the
# root content, each with fifty texts, the texts with markup and entities
# like the school's own.
grow_content() {
  local file=$1 language=$2
  # (a little over: the stored document loses the indentation)
  local target=$((view_mb * 1024 * 1024 * 103 / 100))
  local body
  body=$(mktemp "$work/grow.XXXXXX")
  awk -v target="$target" -v language="$language" '
    BEGIN {
      if (language == "de")
        sentence = "Die theoretische Pr\303\274fung besteht aus 30 Fragen &amp; dauert 45 Minuten; bitte bringen Sie Ihren Ausweis mit. "
      else
        sentence = "The theory test has 30 questions &amp; takes 45 minutes; please bring your identity card. "
      text = "&lt;p&gt;&lt;b&gt;"
      for (s = 0; s < 14; s++) text = text sentence
      text = text "&lt;/b&gt;&lt;/p&gt;"
      bytes = 0; id = 100000; page = 0
      while (bytes < target) {
        page++; id++
        pageId = id
        line = sprintf("  <ContentItem contentId=\"%d\" parentId=\"1\" isActive=\"true\" position=\"%d\">\n    <Page label=\"Kapitel %d\" text=\"%s %d\" icon=\"id=5101\"/>\n  </ContentItem>\n", pageId, 100 + page, page, language, page)
        printf "%s", line; bytes += length(line)
        for (t = 1; t <= 50 && bytes < target; t++) {
          id++
          line = sprintf("  <ContentItem contentId=\"%d\" parentId=\"%d\" isActive=\"true\" position=\"%d\">\n    <Text header=\"Abschnitt %d.%d\" isHTML=\"true\" text=\"%s\"/>\n  </ContentItem>\n", id, pageId, t, page, t, text)
          printf "%s", line; bytes += length(line)
        }
      }
    }' > "$body"
  # The generated items go before the end of the school's own contents.
  [ "$(tail -n 1 "$file")" = "</Contents>" ] || fail "$file does not end with its own line </Contents>"
  sed -i '$d' "$file"
  cat "$body" >> "$file"
  echo '</Contents>' >> "$file"
  rm -f "$body"
}

"$standin" --port 0 --content "$content" > "$work/standin.out" 2> "$work/standin.err" &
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

# Every media file in FOLDER ("<id>.mi", as the device cache and the curl
# configuration name them) equals the served file of its id, and every served
# file is there. (The map tiles of the school's offline area lie in map/ below
# it and are not media files.)
check_files() {
  local who=$1 folder=$2 found=0 name id i
  while IFS= read -r -d '' name; do
    id=$(basename "$name" .mi)
    i=$((id - 8000))
    if ! [[ "$id" =~ ^[0-9]+$ ]] || [ "$i" -lt 1 ] || [ "$i" -gt "$count" ]; then
      fail "$who stored $name, which the stand-in does not serve"
    fi
    cmp -s "$name" "$content/bench-media/$i.bin" || fail "$who stored $name, and it differs from the served bench-media/$i.bin"
    found=$((found + 1))
  done < <(find "$folder" -maxdepth 1 -name '*.mi' -print0)
  [ "$found" -eq "$count" ] || fail "$who stored $found of the $count served media files"
}

now() { date +%s.%N; }
# Processor seconds (user + system) of the command timed into the file.
TIMEFORMAT='%U %S'
cpu_seconds() { awk '{printf "%.3f", $1 + $2}' "$1"; }
median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{v[NR] = $1} END {if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
peak_mb() {
  local kb
  kb=$(sed -n 's/.* download \(-\{0,1\}[0-9]*\) kB$/\1/p' "$1")
  [ -n "$kb" ] || fail "pagora-sync printed no memory report"
  echo "$kb" | awk '{printf "%.1f", $1 / 1024}'
}

# One download into DIR; sets wall and cpu (seconds).
run_sync() {
  local dir=$1 start
  rm -rf "$dir"
  start=$(now)
  if ! { time PAGORA_ROLE_PASSWORD=demopass "$sync" --wsdl "$wsdl" --app-id 103 --data-dir "$dir" \
      --memory-report 2> "$work/sync.log"; } 2> "$work/sync.cpu"; then
    cat "$work/sync.log" >&2; fail "pagora-sync failed"
  fi
  wall=$(echo "$(now) $start" | awk '{printf "%.3f", $1 - $2}')
  cpu=$(cpu_seconds "$work/sync.cpu")
}

run_curl() {
  local start
  rm -rf "$work/curl"
  mkdir -p "$work/curl"
  start=$(now)
  { time curl --silent --show-error --no-progress-meter --fail --parallel --parallel-max 10 --config "$work/curl.cfg"; } \
    2> "$work/curl.cpu" || { cat "$work/curl.cpu" >&2; fail "curl failed"; }
  wall=$(echo "$(now) $start" | awk '{printf "%.3f", $1 - $2}')
  cpu=$(cpu_seconds "$work/curl.cpu")
}

# 1. Paired rounds.
ratios= sync_times= curl_times= sync_cpus= curl_cpus= peaks=
for round in $(seq 1 "$rounds"); do
  # Odd rounds start with pagora-sync, even ones with curl.
  for side in $(if [ $((round % 2)) -eq 1 ]; then echo sync curl; else echo curl sync; fi); do
    if [ "$side" = sync ]; then
      run_sync "$work/sync"; sync_s=$wall; sync_cpu=$cpu
    else
      run_curl; curl_s=$wall; curl_cpu=$cpu
    fi
  done
  check_files pagora-sync "$work/sync"
  check_files curl "$work/curl"
  peak=$(peak_mb "$work/sync.log")
  ratio=$(echo "$sync_s $curl_s" | awk '{printf "%.3f", $1 / $2}')
  echo "round $round: pagora-sync ${sync_s}s (cpu ${sync_cpu}s, peak +${peak} MB), curl ${curl_s}s (cpu ${curl_cpu}s), ratio ${ratio}"
  ratios+=" $ratio"; sync_times+=" $sync_s"; curl_times+=" $curl_s"
  sync_cpus+=" $sync_cpu"; curl_cpus+=" $curl_cpu"; peaks+=" $peak"
done

total_mb=$(echo "$count $size_kb" | awk '{printf "%.1f", $1 * $2 / 1024}')
echo "files: $count x $size_kb KB = $total_mb MB, stored bytes equal the served ones in every run"
echo "medians of $rounds paired rounds: pagora-sync $(echo "$sync_times" | median)s, curl --parallel-max 10 $(echo "$curl_times" | median)s"
echo "pagora-sync / curl, median of the per-round ratios: $(echo "$ratios" | median) (target: at most 1.3)"
echo "processor time, medians: pagora-sync $(echo "$sync_cpus" | median)s, curl $(echo "$curl_cpus" | median)s"
echo "peak memory of the download above idle (the demo contents): median +$(echo "$peaks" | median) MB"

# 2. Two languages with large content views (the stand-in reads its folder
# afresh for every request).
grow_content "$content/content-de.xml" de
grow_content "$content/content-en.xml" en
peaks=
largest_mb=0
for run in $(seq 1 "$memory_runs"); do
  run_sync "$work/sync"; sync_s=$wall; sync_cpu=$cpu
  check_files pagora-sync "$work/sync"
  views=$(find "$work/sync" -maxdepth 1 -name '*Content.*' -printf '%s\n' | sort -g)
  [ "$(echo "$views" | grep -c .)" -eq 2 ] || { cat "$work/sync.log" >&2; fail "pagora-sync did not store two content views"; }
  largest_mb=$(echo "$views" | tail -n 1 | awk '{printf "%.1f", $1 / 1048576}')
  echo "$views" | head -n 1 | awk -v mb="$view_mb" '{exit !($1 >= mb * 1048576 * 0.9)}' \
    || fail "a stored content view is under $view_mb MB: $(echo "$views" | tr '\n' ' ')bytes"
  peak=$(peak_mb "$work/sync.log")
  echo "two content views of $(echo "$views" | awk '{printf "%s%.1f", (NR > 1 ? " and " : ""), $1 / 1048576}') MB: pagora-sync ${sync_s}s (cpu ${sync_cpu}s), peak +${peak} MB"
  peaks+=" $peak"
done
target=$(echo "$largest_mb" | awk '{t = 2 * $1; if (t < 64) t = 64; printf "%.0f", t}')
echo "peak memory of the sync above idle, two content views, median of $memory_runs: +$(echo "$peaks" | median) MB (target: at most +$target MB: 64 MB, or 2x the largest content view of $largest_mb MB, whichever is larger)"
