#!/bin/bash
# Compares the RGB32 AVI files of both deliveries byte for byte, frame by frame, as ffmpeg decodes
# them: the same number of frames, each the delivered count written beside its file (FILE.frames),
# frame stamps numbered 1 to N in both, and no byte that differs but the stamp's memory id and its
# check (the rings are different memories). The decoded frames are top-down, so the stamp, the
# first bytes of the camera's bottom-up memory, starts the last row.
#   check_same_avi.sh COPIED LENT WIDTH HEIGHT
set -eu
copied="$1"; lent="$2"; width="$3"; height="$4"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
frame=$((width * height * 4)); stamp=$(((height - 1) * width * 4))
for file in "$copied" "$lent"; do
  [ -s "$file" ] && [ -s "$file.frames" ] || { echo "missing: $file or its delivered count"; exit 1; }
done
frames() { ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 "$1"; }
count=$(frames "$copied")
delivered=$(tr -d '\r\n ' < "$copied.frames")
echo "frames: copied $count, lent $(frames "$lent"), delivered $delivered and $(tr -d '\r\n ' < "$lent.frames")"
[ "$count" -ge 10 ] || { echo "too few frames"; exit 1; }
[ "$count" = "$(frames "$lent")" ] && [ "$count" = "$delivered" ] && [ "$delivered" = "$(tr -d '\r\n ' < "$lent.frames")" ] ||
  { echo "frame counts differ"; exit 1; }
ffmpeg -v error -i "$copied" -f rawvideo -pix_fmt bgra "$work/copied.raw"
ffmpeg -v error -i "$lent" -f rawvideo -pix_fmt bgra "$work/lent.raw"
# Frame numbers: the stamp's bytes 8 to 15 of every frame.
numbers=$(for ((i = 0; i < count; ++i)); do od -A n -t u8 -j $((i * frame + stamp + 8)) -N 8 "$work/copied.raw"; done | tr -s ' \n' ' ')
expected=$(seq -s ' ' 1 "$count")
[ "$(echo $numbers)" = "$expected" ] || { echo "frame stamps: $numbers, expected $expected"; exit 1; }
# cmp -l: 1-based offset and the two bytes of every difference.
cmp -l "$work/copied.raw" "$work/lent.raw" | awk -v frame="$frame" -v stamp="$stamp" '
  { at = ($1 - 1) % frame - stamp; if (at < 16 || at >= 24) { bad++; if (bad <= 5) print "differs at frame " int(($1 - 1) / frame) + 1 ", byte " ($1 - 1) % frame } }
  END { if (bad > 0) { print bad " bytes differ beyond the memory ids of the stamps"; exit 1 } print "same frames, " NR " stamp bytes differ" }'
