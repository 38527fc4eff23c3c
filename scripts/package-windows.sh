#!/usr/bin/env bash
# Builds the Windows tree (scripts/build-windows.sh) and packs kelvaro-2.0-win64.zip in
# build-win/: kelvaro.exe without its debugging symbols, Sound\TimeOn.wav, the translations
# (locale\<language>\LC_MESSAGES\kelvaro.mo) and a short Chinese read-me; beside it the
# installer kelvaro-2.0-win64-setup.exe where NSIS's makensis is installed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-windows.sh
stage=build-win/package/kelvaro-2.0-win64
rm -rf build-win/package
mkdir -p "$stage/Sound"
x86_64-w64-mingw32-strip -o "$stage/kelvaro.exe" build-win/kelvaro.exe
cp assets/Sound/TimeOn.wav "$stage/Sound/"
cp packaging/windows/README.txt "$stage/"
cp -r build-win/locale "$stage/"
(cd build-win/package && cmake -E tar cf ../kelvaro-2.0-win64.zip --format=zip kelvaro-2.0-win64)
echo "build-win/kelvaro-2.0-win64.zip"
if command -v makensis >/dev/null; then
    makensis -V2 -DSTAGE="$PWD/$stage" -DOUTFILE="$PWD/build-win/kelvaro-2.0-win64-setup.exe" \
        packaging/windows/kelvaro.nsi
    echo "build-win/kelvaro-2.0-win64-setup.exe"
else
    echo "makensis is not installed: no installer"
fi
