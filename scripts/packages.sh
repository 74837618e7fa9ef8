# Debian packages the project needs, and the steps that install the missing
# ones. Sourced by the other scripts. Every name here is in Debian 12 and 13
# alike; what differs between releases is found out on the machine.

BUILD_PACKAGES=(cmake g++ make pkg-config libsdl2-dev libpng-dev libdeflate-dev libfreetype-dev fonts-pc zlib1g-dev
                libncurses-dev libpugixml-dev nlohmann-json3-dev)
# The tests that need no terminal emulator: the unit tests, the programs in a
# pseudo-terminal and in a window on a private Xvfb, qzmap's outputs read by
# jq and ansilove, PNG files checked by pngcheck, the manual pages, the
# installation and the completions.
NO_EMULATOR_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev libx11-dev libsixel-dev
                           faketime xvfb xdotool console-data jq ansilove pngcheck bash-completion man-db
                           mandoc)
# All tests: also the fuzzers and sanitizers (clang), the static checks,
# qzmap's maps read by Tiled, and the programs in real terminal emulators,
# tmux and ssh.
TEST_PACKAGES=("${NO_EMULATOR_TEST_PACKAGES[@]}" clang cppcheck clang-tidy valgrind tiled
               xterm kitty konsole stterm tmux screen openssh-server openssh-client)
# Terminal emulators that a Debian release may lack (mlterm is not in
# Debian 13): where one cannot be installed, its tests skip and say why.
TEST_PACKAGES_WHERE_AVAILABLE=(mlterm)
# Building, checking and installing the Debian package; counting
# instructions, comparing PNG sizes, measuring memory in a real kitty.
PACKAGE_PACKAGES=(dpkg-dev binutils lintian man-db bash-completion)
BENCHMARK_PACKAGES=(valgrind optipng faketime jq kitty xvfb xdotool imagemagick python3-pil)
# Cross-building for arm64 on a PC: Debian's cross toolchain, qemu for what
# the build and the tests run, and the arm64 libraries of the build and of
# the tests, installed beside the native ones.
ARM64_CROSS_PACKAGES=(crossbuild-essential-arm64 qemu-user-static cmake make pkg-config fonts-pc nlohmann-json3-dev)
ARM64_LIBRARY_PACKAGES=(libsdl2-dev:arm64 libpng-dev:arm64 libdeflate-dev:arm64 libfreetype-dev:arm64 zlib1g-dev:arm64
                        libpugixml-dev:arm64 libncurses-dev:arm64)
ARM64_TEST_LIBRARY_PACKAGES=(libgtest-dev:arm64 libgmock-dev:arm64 libbenchmark-dev:arm64 libvterm-dev:arm64
                             libx11-dev:arm64 libsixel-dev:arm64)

is_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# apt-get update, once a run.
update_package_lists() {
  [ -n "${QZ_PACKAGE_LISTS_UPDATED:-}" ] && return 0
  apt-get update -qq
  QZ_PACKAGE_LISTS_UPDATED=1
}

# Whether the release's archive offers the package.
is_available() {
  local candidate
  candidate=$(apt-cache policy "$1" 2>/dev/null | sed -n 's/^ *Candidate: //p')
  [ -n "$candidate" ] && [ "$candidate" != "(none)" ]
}

# Installs the given packages that are missing, or, without root, says which
# command would and stops.
install_missing() {
  [ $# -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Some Debian packages are missing. Install them as root, then run this again:" >&2
    echo "  apt-get install -y $*" >&2
    exit 1
  fi
  echo "Installing $* ..."
  export DEBIAN_FRONTEND=noninteractive
  update_package_lists
  apt-get install -y -qq -o DPkg::Lock::Timeout=600 "$@"
}

missing_of() {
  local package
  for package in "$@"; do
    is_installed "$package" || echo "$package"
  done
}

ensure_packages() {
  local missing
  mapfile -t missing < <(missing_of "$@")
  install_missing "${missing[@]}"
}

# The same for packages the release may lack: one it lacks is named and left
# out.
ensure_packages_where_available() {
  local missing available=() package
  mapfile -t missing < <(missing_of "$@")
  [ ${#missing[@]} -eq 0 ] && return 0
  [ "$(id -u)" -eq 0 ] && update_package_lists
  for package in "${missing[@]}"; do
    if is_available "$package"; then
      available+=("$package")
    else
      echo "$package is not in this Debian release: the tests that need it are skipped."
    fi
  done
  install_missing "${available[@]}"
}

# The sanitizer and fuzzer runtimes of the installed clang, whose package
# bears its major version (libclang-rt-14-dev in Debian 12, 19 in Debian 13).
clang_runtime_package() {
  local version
  version=$(clang -dumpversion)
  echo "libclang-rt-${version%%.*}-dev"
}

# arm64 among dpkg's architectures, so that its libraries can be installed.
ensure_arm64_architecture() {
  dpkg --print-foreign-architectures | grep -qx arm64 && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "dpkg does not install arm64 packages here yet. As root, run this, then this again:" >&2
    echo "  dpkg --add-architecture arm64 && apt-get update" >&2
    exit 1
  fi
  echo "Adding arm64 to dpkg's architectures ..."
  dpkg --add-architecture arm64
  QZ_PACKAGE_LISTS_UPDATED=
}

# Everything the whole test command needs, and the benchmarks' tools.
ensure_test_packages() {
  ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" \
    "${BENCHMARK_PACKAGES[@]}"
  ensure_packages_where_available "${TEST_PACKAGES_WHERE_AVAILABLE[@]}"
  ensure_packages "$(clang_runtime_package)"
}

# Configures and builds into the given directory; further arguments go to cmake.
build_into() {
  local dir=$1
  shift
  cmake -S "$ROOT" -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}
