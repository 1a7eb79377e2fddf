#!/usr/bin/env bash
# Makes the video of the demo driving school with Debian's ffmpeg.
#
# Every frame is ours: a road scene drawn by ffmpeg's own filters (sky,
# grass, a road whose centre line runs past a small red car, the title and a
# seconds counter) over a quiet hum. WebM with VP8 and Vorbis, 320 x 180 at
# 15 frames a second for 6 seconds (about 75 KB), which the GStreamer base
# and good plugins decode. Run it from anywhere; it rewrites the file under
# media/ beside this script. The id and the file name must match media.xml.
#
# - video-road.webm: the video page and the screensaver's video slide; the
#   tests of the video display play it too.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$here/media/video-road.webm"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
seconds=6

command -v ffmpeg >/dev/null || { echo "make-videos: ffmpeg is missing (scripts/install-deps)" >&2; exit 1; }
[ -f "$font" ] || { echo "make-videos: $font is missing (fonts-dejavu-core)" >&2; exit 1; }

# Seven dashes of the centre line, 64 pixels apart, running left at 160
# pixels a second and coming in again from the right.
dashes=""
for i in 0 1 2 3 4 5 6; do
  dashes+=",drawbox=x='mod($((i * 64))-t*160\\,448)-64':y=138:w=36:h=5:color=white:t=fill"
done

scene="drawbox=x=0:y=104:w=320:h=76:color=0x5a9e4b:t=fill"
scene+=",drawbox=x=0:y=114:w=320:h=54:color=0x55585c:t=fill$dashes"
# The car: body, roof and two wheels.
scene+=",drawbox=x=120:y=122:w=70:h=22:color=0xc8322d:t=fill"
scene+=",drawbox=x=140:y=110:w=36:h=14:color=0xc8322d:t=fill"
scene+=",drawbox=x=128:y=140:w=14:h=10:color=black:t=fill"
scene+=",drawbox=x=168:y=140:w=14:h=10:color=black:t=fill"
scene+=",drawtext=fontfile=$font:text='Fahrschule Demo':x=(w-tw)/2:y=24:fontsize=22:fontcolor=white:borderw=2:bordercolor=0x333333"
scene+=",drawtext=fontfile=$font:text='%{eif\\:t\\:d}s':x=w-tw-8:y=h-th-6:fontsize=12:fontcolor=white"

mkdir -p "$(dirname "$out")"
ffmpeg -hide_banner -loglevel error -y \
  -f lavfi -i "color=c=0x8fc8ea:s=320x180:r=15:d=$seconds" \
  -f lavfi -i "sine=f=110:d=$seconds:sample_rate=22050" \
  -filter_complex "[0:v]$scene[v];[1:a]volume=0.2[a]" \
  -map "[v]" -map "[a]" \
  -c:v libvpx -b:v 120k -deadline good -c:a libvorbis -q:a 0 -ac 1 \
  -map_metadata -1 -fflags +bitexact -flags:v +bitexact -flags:a +bitexact \
  "$out"
echo "$out $(stat -c %s "$out") bytes"
