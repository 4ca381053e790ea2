#!/usr/bin/env bash
# Installs what is missing, builds the application and starts it. JOBS sets the number of
# build jobs (the number of processors by default).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Veltrane needs a graphical display: set DISPLAY or WAYLAND_DISPLAY, or run it inside a desktop session." >&2
  exit 1
fi
./scripts/install-deps.sh
# The tests and benchmarks need packages that only ./scripts/test.sh installs.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DVELTRANE_BUILD_TESTS=OFF -DVELTRANE_BUILD_BENCH=OFF >/dev/null
cmake --build build -j"${JOBS:-$(nproc)}" --target veltrane
exec ./build/bin/veltrane "$@"
