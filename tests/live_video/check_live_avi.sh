#!/bin/bash
# Checks an AVI file of live video written under Wine: size and pixel format of its video stream,
# and a frame count equal to the samples the capture filter delivered (written beside the file as
# FILE.frames by the test), give or take the one sample a stop can catch half delivered.
#   check_live_avi.sh FILE WIDTH HEIGHT PIXEL_FORMAT
set -eu
file="$1"; width="$2"; height="$3"; format="$4"
[ -s "$file" ] || { echo "missing or empty: $file"; exit 1; }
[ -s "$file.frames" ] || { echo "missing delivered count: $file.frames"; exit 1; }
delivered=$(tr -d '\r\n ' < "$file.frames")
actual=$(ffprobe -v error -count_frames -select_streams v:0 \
  -show_entries stream=width,height,pix_fmt,nb_read_frames -of default=noprint_wrappers=1 "$file")
echo "$actual (delivered: $delivered)"
frames=$(echo "$actual" | sed -n 's/^nb_read_frames=//p')
shape=$(echo "$actual" | grep -v '^nb_read_frames=')
expected=$(printf 'width=%s\nheight=%s\npix_fmt=%s' "$width" "$height" "$format")
[ "$shape" = "$expected" ] || { echo "expected:"; echo "$expected"; exit 1; }
[ "$frames" -ge 10 ] || { echo "too few frames: $frames"; exit 1; }
diff=$((frames - delivered)); diff=${diff#-}
[ "$diff" -le 1 ] || { echo "frames $frames differ from delivered $delivered"; exit 1; }
