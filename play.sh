#!/usr/bin/env bash
# Builds Tarvellion (installing missing packages first) and starts it.
# Arguments go to the game: ./play.sh --windowed
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTARVELLION_DATA=ON
cmake --build build -j"$(nproc)"
cd build
exec ./tarvellion "$@"
