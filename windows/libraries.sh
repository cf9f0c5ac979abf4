# Sourced by windows/build: the Windows builds of zlib, libpng, FreeType, SDL2 and SDL2_ttf,
# made with Debian's MinGW-w64 from Debian's own source packages (pinned in sources.txt), all
# static, into one prefix. The prefix lives in the user's cache, keyed by the pins and this
# file: a fresh clone on the same machine reuses it instead of building it again.

host=x86_64-w64-mingw32

# The source repositories of the suites this machine already installs from.
add_deb_src() {
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  if grep -Eqs '^Types:.*deb-src' /etc/apt/sources.list.d/*.sources \
    || grep -Eqs '^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list; then
    return 0
  fi
  local stanzas=""
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    stanzas=$(sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources)
  elif [ -f /etc/apt/sources.list ]; then
    stanzas=$(sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list)
  fi
  if [ -z "$stanzas" ]; then
    echo "windows/build: no Debian sources in /etc/apt to add deb-src lines for" >&2
    return 1
  fi
  local target=/etc/apt/sources.list.d/bangarotta-deb-src.sources
  [ -f /etc/apt/sources.list.d/debian.sources ] || target=/etc/apt/sources.list.d/bangarotta-deb-src.list
  echo "windows/build: adding the source repositories of this machine's suites ($target)"
  printf '%s\n' "$stanzas" | "${sudo[@]}" tee "$target" >/dev/null
  "${sudo[@]}" apt-get update -qq
}

# Prints "NAME VERSION" for each pinned source package.
pinned_sources() {
  grep -v '^#' windows/sources.txt | grep -v '^$'
}

# The key of the prefix: what it is built from and how.
prefix_key() {
  cat windows/sources.txt windows/libraries.sh windows/toolchain.cmake | sha256sum | cut -c1-16
}

# Unpacks SOURCE at VERSION into $source_root/NAME (once), the Debian patches applied.
fetch_source() {
  local name=$1 version=$2
  local folder="$source_root/$name-${version#*:}"
  if [ ! -f "$folder/.unpacked" ]; then
    rm -rf "$folder" "$source_root/download-$name"
    mkdir -p "$source_root/download-$name"
    (cd "$source_root/download-$name" && apt-get source -qq "$name=$version" >/dev/null)
    local unpacked
    unpacked=$(find "$source_root/download-$name" -mindepth 1 -maxdepth 1 -type d | head -n 1)
    if [ -z "$unpacked" ]; then
      echo "windows/build: apt-get source $name=$version unpacked nothing" >&2
      return 1
    fi
    mv "$unpacked" "$folder"
    rm -rf "$source_root/download-$name"
    touch "$folder/.unpacked"
  fi
  echo "$folder"
}

cmake_static() {
  local source=$1 build=$2
  shift 2
  cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/windows/toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1
  cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1
  cmake --install "$build" >>"$build.log" 2>&1
}

# Debian's zlib source leaves out win32/; zlib's own configure cross-builds the static library.
build_zlib() {
  local source=$1 work=$2
  cp -R "$source" "$work/zlib"
  (cd "$work/zlib" && CHOST=$host CC="ccache $host-gcc" ./configure --static --prefix="$prefix" \
    && make -j "$jobs" libz.a && make install) >"$work/zlib.log" 2>&1
}

build_libpng() {
  cmake_static "$1" "$2/libpng" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}

# Only TrueType outlines are drawn: no PNG glyphs, no shaping. Gzip goes through the prefix's
# zlib: without it FreeType builds its own copy, whose symbols clash with zlib's at link time.
build_freetype() {
  cmake_static "$1" "$2/freetype" -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

# What the game asks of SDL: window, renderer, audio, events, timers and game controllers (through
# XInput, DirectInput and raw input). Haptics, sensors, power, locale, Vulkan, OpenGL ES and the
# HID drivers are left out: the game uses none, and they are much of SDL's build time.
build_sdl2() {
  cmake_static "$1" "$2/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_HAPTIC=OFF \
    -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_VULKAN=OFF \
    -DSDL_OPENGLES=OFF -DSDL_HIDAPI=OFF
}

build_sdl2_ttf() {
  cmake_static "$1" "$2/sdl2-ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_INSTALL=ON
}

# Sets $prefix to the built prefix, building it first when this machine has none for the key.
prepare_libraries() {
  local cache="${XDG_CACHE_HOME:-$HOME/.cache}/bangarotta/windows"
  source_root="$cache/sources"
  prefix="$cache/prefix-$(prefix_key)"
  jobs=$(nproc)
  if [ -f "$prefix/.complete" ]; then
    return 0
  fi
  add_deb_src
  mkdir -p "$source_root"
  local work="$cache/work"
  rm -rf "$prefix" "$work"
  mkdir -p "$prefix" "$work"
  local started=$SECONDS name version folder
  while read -r name version; do
    echo "windows/build: $name $version for Windows"
    folder=$(fetch_source "$name" "$version")
    case $name in
      zlib) build_zlib "$folder" "$work" ;;
      libpng1.6) build_libpng "$folder" "$work" ;;
      freetype) build_freetype "$folder" "$work" ;;
      libsdl2) build_sdl2 "$folder" "$work" ;;
      libsdl2-ttf) build_sdl2_ttf "$folder" "$work" ;;
      *) echo "windows/build: no recipe for $name" >&2; return 1 ;;
    esac
  done < <(pinned_sources)
  rm -rf "$work"
  touch "$prefix/.complete"
  echo "windows/build: the libraries took $((SECONDS - started)) s; kept in $prefix"
}
