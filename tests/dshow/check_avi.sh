#!/bin/bash
# Checks an AVI file written under Wine: frame count, size and pixel format of its video stream.
#   check_avi.sh FILE FRAMES WIDTH HEIGHT PIXEL_FORMAT
set -eu
file="$1"; frames="$2"; width="$3"; height="$4"; format="$5"
[ -s "$file" ] || { echo "missing or empty: $file"; exit 1; }
actual=$(ffprobe -v error -count_frames -select_streams v:0 \
  -show_entries stream=nb_read_frames,width,height,pix_fmt -of default=noprint_wrappers=1 "$file")
echo "$actual"
expected=$(printf 'width=%s\nheight=%s\npix_fmt=%s\nnb_read_frames=%s' "$width" "$height" "$format" "$frames")
[ "$actual" = "$expected" ] || { echo "expected:"; echo "$expected"; exit 1; }
