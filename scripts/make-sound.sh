#!/bin/sh
# Synthesises the notice chime: two soft bell notes (C6 then E6), 0.5 s,
# 44.1 kHz mono 16-bit. Dither is off so the output is byte-for-byte stable.
set -eu
out=${1:-"$(dirname "$0")/../assets/Sound/TimeOn.wav"}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

note() { # name frequency overtone delay
  sox -D -n -r 44100 -c 1 -b 16 "$tmp/$1.wav" \
    synth 0.38 sine "$2" sine "$3" \
    remix 1v0.8,2v0.2 fade q 0.004 0.38 0.34 pad "$4" 0
}
note low 1046.5 2093 0
note high 1318.5 2637 0.12
sox -D -m "$tmp/low.wav" "$tmp/high.wav" "$tmp/mix.wav"
sox -D "$tmp/mix.wav" "$out" gain -n -6 fade 0 -0 0.05
