#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test. JOBS sets the number of
# build and test jobs (the number of processors by default).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --test
JOBS="${JOBS:-$(nproc)}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DVELTRANE_BUILD_TESTS=ON -DVELTRANE_BUILD_BENCH=ON
cmake --build build -j"$JOBS"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$JOBS" --timeout 600
