#!/bin/sh
# Draws the notice window's pictures: the green title strip (237 x 24) and the two 16 x 16
# buttons (a menu sign and a close cross), white on green.
set -eu
dir=${1:-"$(dirname "$0")/../assets/popup"}
# png OUTPUT ARGS...: the same bytes at every run.
png() {
  out=$1
  shift
  convert "$@" -depth 8 -strip -define png:exclude-chunks=date,time "$out"
}
png "$dir/TitleBar.png" -size 237x24 gradient:'#5fb35f'-'#2b7a2b' \
  -fill '#9ad69a' -draw 'line 0,0 236,0' -fill '#1f5a1f' -draw 'line 0,23 236,23'
button() { # OUTPUT DRAWING...
  out=$1
  shift
  png "$out" -size 16x16 xc:none -fill '#2b7a2b' -stroke '#e8f4e2' -strokewidth 1 \
    -draw 'roundrectangle 0,0 15,15 3,3' -stroke white -strokewidth 2 "$@"
}
button "$dir/ControlBox.png" -draw 'line 4,5 11,5' -draw 'line 4,8 11,8' -draw 'line 4,11 11,11'
button "$dir/OwnClose.png" -draw 'line 4,4 11,11' -draw 'line 11,4 4,11'
