#!/usr/bin/env bash
# Renders the drawn icons into the PNG sizes that the programs carry as Qt resources: the program
# icon gui/editorkit/icons/Arrangement.svg, the main window's toolbar and status pictures
# gui/main/icons/*.svg, and the settings editor's tree node pictures gui/editor/icons/*.svg. Run it after changing a drawing and commit the PNGs (the build does not
# need an SVG renderer). Needs rsvg-convert (librsvg2-bin).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root/gui/editorkit/icons"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" Arrangement.svg -o "Arrangement-$size.png"
done
cd "$root/gui/main/icons"
for drawing in *.svg; do
  for size in 16 24 32 48; do
    rsvg-convert -w "$size" -h "$size" "$drawing" -o "${drawing%.svg}-$size.png"
  done
done
cd "$root/gui/editor/icons"
for drawing in *.svg; do
  for size in 16 32; do
    rsvg-convert -w "$size" -h "$size" "$drawing" -o "${drawing%.svg}-$size.png"
  done
done
