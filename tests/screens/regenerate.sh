#!/bin/sh
# Writes every screen golden picture anew (tests/screens/golden): ./tests/screens/regenerate.sh [build] [gtest options]. Look at each changed picture before committing it.
build=${1:-build}; [ $# -gt 0 ] && shift; cmake --build "$build" --target test_screens && TARVELLION_REGEN_GOLDEN=1 "$build/tests/test_screens" "$@"
