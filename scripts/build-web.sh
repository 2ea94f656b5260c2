#!/usr/bin/env bash
# Builds the browser version of the game into build-web/dist/:
#   index.html          the page (web/index.html with the version filled in)
#   tarvellion.js/.wasm the game, compiled by emscripten from the same sources
#   Tarvellion.dat      the data container, packed by tarvellion-pack
# and a gzip copy beside each (web/serve.mjs sends those).
#
# Everything comes from Debian: emscripten itself, and the sources of SDL2,
# libogg, libvorbis, libjpeg-turbo and speexdsp (the mixer's resampler),
# fetched with `apt-get source` through
# a private apt configuration under build-web/apt (the system's apt set-up is
# only read, never changed) and built with emcmake into build-web/sysroot.
# The data is the desktop build's: build/ is configured and its data tool and
# pack tool are built when they are missing.
#
#   scripts/build-web.sh            (JOBS=N for the number of compile jobs)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
WEB=$ROOT/build-web
HOST=$ROOT/build
PREFIX=$WEB/sysroot
JOBS=${JOBS:-$(nproc)}

say() { echo "build-web: $*"; }
die() {
    echo "build-web: $*" >&2
    exit 1
}

"$ROOT/scripts/install-deps.sh" --web
# emcc's JavaScript optimiser needs acorn, which Debian's node-acorn puts
# where Debian's node looks but a node from elsewhere does not.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# --- the desktop tools and the data ------------------------------------------
if [ ! -f "$HOST/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$HOST" -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$HOST" -j"$JOBS" --target tarvellion-pack gamedata

# --- library sources, from Debian's archive ------------------------------------
APT=$WEB/apt
SOURCES=$WEB/sources
mkdir -p "$APT/lists/partial" "$APT/archives/partial" "$APT/parts" "$APT/preferences" "$SOURCES"
# The same archives the system installs from, as source entries.
apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Identifier: Packages' 'Origin: Debian' |
    sort -u | while read -r uri release component; do
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $release $component"
done >"$APT/sources.list"
[ -s "$APT/sources.list" ] || die "no Debian archive in the apt configuration (run apt-get update?)"
APT_OPTIONS=(
    -o "Dir::Etc::SourceList=$APT/sources.list" -o "Dir::Etc::SourceParts=$APT/parts"
    -o "Dir::Etc::Preferences=$APT/preferences/none" -o "Dir::Etc::PreferencesParts=$APT/preferences"
    -o "Dir::State=$APT/state" -o "Dir::State::Lists=$APT/lists" -o "Dir::State::status=/var/lib/dpkg/status"
    -o "Dir::Cache=$APT/cache" -o "Dir::Cache::Archives=$APT/archives"
)
# As root apt would hand the download to its _apt user, who may not write here.
[ "$(id -u)" -ne 0 ] || APT_OPTIONS+=(-o "APT::Sandbox::User=root")
if [ -z "$(find "$APT/lists" -maxdepth 1 -name '*Sources*' -mmin -1440 -print -quit)" ]; then
    apt-get "${APT_OPTIONS[@]}" update -q
fi

# Prints the unpacked source directory of a Debian source package, fetching
# and unpacking it the first time.
source_dir() {
    local package=$1 version upstream
    version=$(apt-cache "${APT_OPTIONS[@]}" showsrc --only-source "$package" | sed -n 's/^Version: //p' |
        sort -V | tail -n 1)
    [ -n "$version" ] || die "no source package $package in the archive"
    upstream=${version#*:}
    upstream=${upstream%-*}
    if [ ! -f "$SOURCES/$package-$upstream/.unpacked" ]; then
        say "fetching the source of $package $version" >&2
        rm -rf "${SOURCES:?}/$package-$upstream"
        (cd "$SOURCES" && apt-get "${APT_OPTIONS[@]}" source -q --only-source "$package=$version" >&2)
        touch "$SOURCES/$package-$upstream/.unpacked"
    fi
    echo "$SOURCES/$package-$upstream"
}

# --- the libraries, for the browser ---------------------------------------------
# emcc puts the headers of its own SDL 1 emulation on every include path
# unless told otherwise; ours is SDL2 from its source.
export EMCC_CFLAGS="-sUSE_SDL=0${EMCC_CFLAGS:+ $EMCC_CFLAGS}"
# CMake reads the sizes of types out of a compiled test program, which here
# is JavaScript with the numbers inside its .wasm: say what wasm32 has.
TYPE_SIZES=()
for entry in INT16_SIZE:2 UINT16_SIZE:2 U_INT16_SIZE:2 INT32_SIZE:4 UINT32_SIZE:4 U_INT32_SIZE:4 INT64_SIZE:8 \
    SHORT_SIZE:2 INT_SIZE:4 LONG_SIZE:4 LONG_LONG_SIZE:8 SIZE_T:4 UNSIGNED_LONG:4; do
    TYPE_SIZES+=("-DHAVE_${entry%:*}=TRUE" "-D${entry%:*}=${entry#*:}")
done
# build_library PACKAGE [CMAKE OPTIONS...]: configured, built and installed
# into the sysroot once per source version.
build_library() {
    local package=$1 source stamp
    shift
    source=$(source_dir "$package")
    stamp=$PREFIX/.built-$(basename "$source")
    [ -f "$stamp" ] && return 0
    say "building $(basename "$source")"
    rm -rf "$WEB/libs/$package"
    emcmake cmake -S "$source" -B "$WEB/libs/$package" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF --no-warn-unused-cli "${TYPE_SIZES[@]}" "$@" >/dev/null
    cmake --build "$WEB/libs/$package" -j"$JOBS" >/dev/null
    cmake --install "$WEB/libs/$package" >/dev/null
    touch "$stamp"
}

# build_configure_library PACKAGE [CONFIGURE OPTIONS...]: the same for a
# library that has only a configure script.
build_configure_library() {
    local package=$1 source stamp build
    shift
    source=$(source_dir "$package")
    stamp=$PREFIX/.built-$(basename "$source")
    [ -f "$stamp" ] && return 0
    say "building $(basename "$source")"
    build=$WEB/libs/$package
    rm -rf "$build"
    mkdir -p "$build"
    (cd "$build" && emconfigure "$source/configure" --prefix="$PREFIX" --host=wasm32-unknown-emscripten \
        --disable-shared --enable-static "$@" >/dev/null && emmake make -j"$JOBS" >/dev/null &&
        emmake make install >/dev/null)
    touch "$stamp"
}

build_library libogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
build_library libvorbis
build_library libjpeg-turbo -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
build_library libsdl2 -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_TEST=OFF
build_configure_library speexdsp --disable-examples

# --- the game ---------------------------------------------------------------------
# pkg-config must find the browser's libraries only: emcmake hands it
# EM_PKG_CONFIG_PATH, and a configure step that the build itself reruns
# sees PKG_CONFIG_LIBDIR.
export EM_PKG_CONFIG_PATH=$PREFIX/lib/pkgconfig
export PKG_CONFIG_LIBDIR=$PREFIX/lib/pkgconfig
export PKG_CONFIG_PATH=
emcmake cmake -S "$ROOT" -B "$WEB/game" -DCMAKE_BUILD_TYPE=Release -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DTARVELLION_TESTS=OFF -DTARVELLION_BENCH=OFF -DTARVELLION_DATA=OFF >/dev/null
cmake --build "$WEB/game" -j"$JOBS" --target tarvellion

# --- the page ----------------------------------------------------------------------
DIST=$WEB/dist
STAGE=$WEB/data
rm -rf "$DIST" "$STAGE"
mkdir -p "$DIST" "$STAGE"
# The container holds the game's data only: nothing a build-tree run wrote;
# the language folders (lang/) go in whole.
for file in "$HOST"/data/*; do
    case $(basename "$file") in
        HighScore.txt* | tarvellion.cfg* | debug.txt) ;;
        *) cp -r "$file" "$STAGE/" ;;  # folders too: the message tables and pictures in lang/
    esac
done
"$HOST/tarvellion-pack" pack "$STAGE" "$DIST/Tarvellion.dat"
cp "$WEB/game/tarvellion.js" "$WEB/game/tarvellion.wasm" "$DIST/"
version=$(cat "$WEB/game/version.txt")
commit=$(git -C "$ROOT" rev-parse --short HEAD 2>/dev/null || true)
[ -z "$commit" ] || version="$version ($commit)"
sed -e "s/@VERSION@/$version/" -e "s/@DATA_BYTES@/$(stat -c %s "$DIST/Tarvellion.dat")/" \
    "$ROOT/web/index.html" >"$DIST/index.html"
# Sent as they are to a browser that takes gzip (web/serve.mjs); -n keeps
# the bytes the same from build to build.
for file in "$DIST"/*; do
    gzip -9 -n -c "$file" >"$file.gz"
done
say "done: $DIST ($(du -sh "$DIST" | cut -f1), $(cat "$DIST"/*.gz | wc -c) bytes compressed)"
