#!/usr/bin/env bash
# Installs the Debian packages that building and running Veltrane need; with --test, also those
# that its tests and benchmarks need.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6svg6 qt6-pdf-dev qt6-multimedia-dev
  qt6-image-formats-plugins qt6-qpa-plugins libgl-dev libxcb1-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  libenchant-2-dev hunspell-en-us wamerican libicu-dev fonts-dejavu-core
)
TEST_PACKAGES=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  poppler-utils chromium xvfb xauth
)

with_tests=false
case "${1:-}" in
  "") ;;
  --test) with_tests=true ;;
  *) echo "usage: $0 [--test]" >&2; exit 2 ;;
esac
if $with_tests; then
  PACKAGES+=("${TEST_PACKAGES[@]}")
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# The GIFT export is checked by an npm package. Some images bring their own nodejs with npm
# inside, which conflicts with Debian's npm: Debian's are added only when npm is missing.
if $with_tests && ! command -v npm >/dev/null 2>&1; then
  missing+=(nodejs npm)
fi

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
