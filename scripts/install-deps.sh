#!/usr/bin/env bash
# Installs the Debian packages Tarvellion needs to build, test and run, and
# nothing that is already there. Safe to run again and again: apt is only
# touched (update + install) when a package is missing. Uses sudo when not
# run as root.
#   scripts/install-deps.sh          the desktop game, its tools and tests
#   scripts/install-deps.sh --web    the browser build and its test instead
#                                    (scripts/build-web.sh, ./web.sh)
set -euo pipefail

# "a|b" means: either will do; the first one the archive has is installed.
PACKAGES=(
    build-essential cmake pkg-config
    libsdl2-dev libx11-dev
    "libjpeg62-turbo-dev|libjpeg-dev"
    libogg-dev libvorbis-dev libspeexdsp-dev
    libcairo2-dev "libfreetype-dev|libfreetype6-dev" libfontconfig-dev fonts-dejavu-core
    libgtest-dev libgmock-dev libbenchmark-dev libpng-dev
    clang "libclang-rt-14-dev|libclang-rt-dev"
    xvfb xauth xdotool libx11-dev
    desktop-file-utils appstream
)
# emscripten brings clang, lld, binaryen, node and node-acorn; dpkg-dev
# unpacks the library sources that scripts/build-web.sh fetches; the browser
# test drives Debian's chromium.
WEB_PACKAGES=(
    emscripten dpkg-dev cmake make
    chromium
)
case ${1:-} in
    "") ;;
    --web) PACKAGES=("${WEB_PACKAGES[@]}") ;;
    *)
        echo "usage: scripts/install-deps.sh [--web]" >&2
        exit 2
        ;;
esac

is_installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

in_archive() {
    local candidate
    candidate=$(apt-cache policy "$1" 2>/dev/null | sed -n 's/^ *Candidate: *//p')
    [ -n "$candidate" ] && [ "$candidate" != "(none)" ]
}

missing=()
for entry in "${PACKAGES[@]}"; do
    IFS='|' read -r -a choices <<<"$entry"
    found=no
    for choice in "${choices[@]}"; do
        if is_installed "$choice"; then found=yes; break; fi
    done
    [ "$found" = yes ] || missing+=("$entry")
done

if [ "${#missing[@]}" -eq 0 ]; then
    echo "install-deps: all packages present"
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    SUDO=()
elif command -v sudo >/dev/null 2>&1; then
    SUDO=(sudo)
else
    echo "install-deps: missing ${missing[*]}; run as root or install sudo" >&2
    exit 1
fi

echo "install-deps: installing ${missing[*]}"
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q

wanted=()
for entry in "${missing[@]}"; do
    IFS='|' read -r -a choices <<<"$entry"
    pick=""
    for choice in "${choices[@]}"; do
        if in_archive "$choice"; then pick=$choice; break; fi
    done
    if [ -z "$pick" ]; then
        echo "install-deps: no package for '$entry' in the configured archives" >&2
        exit 1
    fi
    wanted+=("$pick")
done

"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${wanted[@]}"
