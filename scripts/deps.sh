#!/usr/bin/env bash
# The Debian 12 packages that building, running and testing need: one list, installed when missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libpcre2-dev libicu-dev libssl-dev libcurl4-openssl-dev
  libleptonica-dev libtesseract-dev
  tesseract-ocr-jpn tesseract-ocr-jpn-vert tesseract-ocr-eng tesseract-ocr-osd
  tesseract-ocr libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-ipafont-gothic
  libpoppler-cpp-dev libzxing-dev libqrencode-dev
  libreoffice-writer-nogui libreoffice-calc-nogui libreoffice-impress-nogui
  qt6-base-dev qt6-base-dev-tools libxcb1-dev libqt6test6 qt6-qpa-plugins qt6-translations-l10n
  qt6-webengine-dev qt6-webchannel-dev
  libmimalloc-dev
  python3 python3-aiosmtpd openssl locales
  xvfb xauth imagemagick librsvg2-bin openbox tint2 xdotool xdg-utils
  clang libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
