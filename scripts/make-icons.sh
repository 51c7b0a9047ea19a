#!/usr/bin/env bash
# Renders the program icon gui/editorkit/icons/Arrangement.svg into the PNG sizes that the
# window-icon helper carries as a Qt resource. Run it after changing the drawing and commit the
# PNGs (the build does not need an SVG renderer). Needs rsvg-convert (librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../gui/editorkit/icons"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" Arrangement.svg -o "Arrangement-$size.png"
done
