# Sourced by ./run and ./test: installs what a fresh Debian machine lacks, then builds.
# Usage: setup_and_build PACKAGE...   (extra packages on top of the ones every build needs)

# dpkg-dev: dpkg-buildflags gives the build Debian's hardening flags (packaging/hardening.cmake).
# The board server's: HTTP, JSON, SQLite, PostgreSQL's client, OpenSSL and ICU; the game's board
# client's: libcurl (on OpenSSL).
build_packages=(g++ cmake make pkg-config ccache libsdl2-dev libsdl2-ttf-dev libpng-dev
  libfontconfig-dev fonts-ipafont-gothic libgtest-dev libx11-dev dpkg-dev
  libcpp-httplib-dev nlohmann-json3-dev libsqlite3-dev libpq-dev libssl-dev libicu-dev
  libcurl4-openssl-dev)

install_missing() {
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
      || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends \
    "${missing[@]}"
}

setup_and_build() {
  install_missing "${build_packages[@]}" "$@"
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "$(nproc)"
}
