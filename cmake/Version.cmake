# The tool chain's one version number: the programs' --version, Kortel's
# usage, Quorlis's caption, the library's file name, pellora.pc, the CMake
# package and the Debian packages all take it from here.
set(TOOLCHAIN_VERSION 2.2.1)

# The number in libpellora's soname (libpellora.so.1, package libpellora1):
# it changes only when the library's public interface breaks.
set(PELLORA_SOVERSION 1)

# The number in libmsgfile's soname (libmsgfile.so.1, package libmsgfile1),
# likewise.
set(MSGFILE_SOVERSION 1)
