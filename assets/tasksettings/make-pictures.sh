#!/bin/sh
# Draws the run list window's background, the settings dialog's page buttons and the spin
# boxes' arrows.
# Needs ImageMagick 6 and the WenQuanYi Micro Hei font.
set -e
cd "$(dirname "$0")"
font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc

# White outside the rounded panel: the window's shape is everything that is not white.
# The outline is drawn without smoothing so that no near-white fringe belongs to it.
convert -size 382x193 xc:white +antialias \
    -fill '#2b7a2b' -draw 'roundrectangle 2,2 379,190 16,16' \
    -fill '#e8f4e2' -draw 'roundrectangle 5,5 376,187 13,13' \
    -fill '#cfe8c4' -draw 'rectangle 28,25 309,158' \
    -antialias -font "$font" -fill '#1f5a1f' -pointsize 12 -draw "text 32,20 '运行文件列表'" \
    -fill '#4f7f4f' -pointsize 11 -draw "text 32,177 '把文件或文件夹拖到列表中即可添加'" \
    -depth 8 -strip runlist-background.png

page_button() {
    convert -size 80x26 gradient:"$1"-"$2" \
        -fill none -stroke '#23652a' -draw 'rectangle 0,0 79,25' -depth 8 -strip "$3"
}
page_button '#8fd08f' '#3a913a' page-button.png
page_button '#2a6f2a' '#4f9a4f' page-button-down.png

# The spin boxes' arrows: white on the green buttons of the style sheet.
arrow() {
    convert -size 9x5 xc:none +antialias -fill white -draw "polygon $1" -depth 8 -strip \
        -define png:exclude-chunks=date,time "$2"
}
arrow '0,4 4,0 8,4' spin-up.png
arrow '0,0 4,4 8,0' spin-down.png
