#!/usr/bin/env bash
# Draws the program's icon: a green dial with hour marks around a power sign, as SVG, and
# renders the PNG sizes of the hicolor theme from it with ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/icons"

marks=""
for hour in $(seq 0 11); do
    [ "$hour" -eq 0 ] && continue  # the power sign's bar stands at twelve
    marks+=$(awk -v h="$hour" 'BEGIN {
        a = h * 3.14159265 / 6; s = sin(a); c = cos(a)
        printf "    <line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\"/>\\n",
               128 + 78 * s, 128 - 78 * c, 128 + 90 * s, 128 - 90 * c }')
done

cat > kelvaro.svg <<SVG
<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <circle cx="128" cy="128" r="120" fill="#2f9a46"/>
  <circle cx="128" cy="128" r="120" fill="none" stroke="#1b6a2e" stroke-width="8"/>
  <circle cx="128" cy="128" r="98" fill="#f3fbf2"/>
  <g stroke="#5fb26f" stroke-width="8" stroke-linecap="round">
$(printf "%b" "$marks")
  </g>
  <g fill="none" stroke="#1b6a2e" stroke-width="18" stroke-linecap="round">
    <path d="M 163.4,92.6 A 50,50 0 1 1 92.6,92.6"/>
    <line x1="128" y1="62" x2="128" y2="128"/>
  </g>
</svg>
SVG

for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "$size"
    convert -background none -density 384 kelvaro.svg -resize "${size}x${size}" \
        -strip "PNG32:$size/kelvaro.png"
done
