# Debian packages the project needs, and the step that installs the missing ones.
# Sourced by the other scripts.

BUILD_PACKAGES=(cmake g++ make pkg-config libsdl2-dev libpng-dev libdeflate-dev libfreetype-dev fonts-pc zlib1g-dev
                libncurses-dev libpugixml-dev nlohmann-json3-dev)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev faketime clang libclang-rt-14-dev xvfb xdotool libx11-dev
               console-data cppcheck clang-tidy valgrind jq libsixel-dev tiled ansilove
               xterm kitty konsole mlterm stterm tmux screen openssh-server openssh-client)
# Building, checking and installing the Debian package; counting instructions.
PACKAGE_PACKAGES=(dpkg-dev lintian man-db)
BENCHMARK_PACKAGES=(valgrind optipng)

# Installs what is missing of the given packages, or, without root, says
# which command would and stops.
ensure_packages() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Some Debian packages are missing. Install them as root, then run this again:" >&2
    echo "  apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing ${missing[*]} ..."
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
}

# Configures and builds into the given directory; further arguments go to cmake.
build_into() {
  local dir=$1
  shift
  cmake -S "$ROOT" -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}
