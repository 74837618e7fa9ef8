# Cross-compiling for arm64 (Raspberry Pi and other 64-bit ARM machines) on a
# Debian PC: Debian's cross toolchain (crossbuild-essential-arm64) against
# the arm64 libraries installed beside the native ones (multiarch). What the
# build runs of its own making (the glyph table generator, the listing of
# the tests) and the tests themselves run under qemu-user-static.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/cross_arm64.cmake ...
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
# pkg-config reports the arm64 libraries.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
# The package's architecture, as Debian names it.
set(QZ_DEBIAN_ARCHITECTURE arm64)
