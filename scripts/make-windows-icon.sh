#!/usr/bin/env bash
# Packs the program's icon pictures into packaging/windows/kelvaro.ico for the Windows build.
set -euo pipefail
cd "$(dirname "$0")/.."
convert packaging/icons/{16,24,32,48,64,256}/kelvaro.png packaging/windows/kelvaro.ico
