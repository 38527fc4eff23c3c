#!/bin/sh
# Draws the about box picture, 491 x 271: green gradient, the program's name, a clock
# with a power sign, a white strip behind the version text and a dark strip for the links.
set -eu
out=${1:-"$(dirname "$0")/../assets/about/about.png"}
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
convert -size 491x271 gradient:'#8fd18a'-'#1f6b2a' \
  -fill '#ffffff' -stroke none -draw 'roundrectangle 8,104 250,130 6,6' \
  -fill '#174f20' -draw 'rectangle 0,218 491,271' \
  -fill none -stroke '#ffffff' -strokewidth 8 -draw 'circle 385,118 385,48' \
  -strokewidth 3 -draw 'line 385,58 385,70' -draw 'line 385,166 385,178' \
  -draw 'line 325,118 337,118' -draw 'line 433,118 445,118' \
  -strokewidth 6 -draw 'line 385,118 385,80' -draw 'line 385,118 414,134' \
  -fill '#ffffff' -stroke none -draw 'circle 385,118 385,111' \
  -fill none -stroke '#ffe066' -strokewidth 5 -draw 'arc 445,170 481,206 -60,240' \
  -draw 'line 463,164 463,186' \
  -stroke none -fill '#ffffff' -font "$font" -pointsize 44 -annotate +20+66 'Kelvaro' \
  -fill '#e8f4e2' -pointsize 18 -annotate +24+94 'Ver 2.0  ·  shutdown timer' \
  -depth 8 -strip -define png:exclude-chunks=date,time "$out"
