# The hardening a Debian package of the program gets from dpkg-buildflags with
# DEB_BUILD_MAINT_OPTIONS=hardening=+all: format checks, fortified functions, a strong stack
# protector, stack-clash protection, control-flow protection where the compiler has it, a
# position-independent executable, read-only relocations and immediate binding. The flags are
# written here, not read from dpkg-buildflags: Debian 12's gives neither stack-clash nor
# control-flow protection, it brings its own optimisation and paths, and a machine without it
# must build the same program. What the build type optimises is left as it is.
if(WIN32 OR EMSCRIPTEN OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  message(FATAL_ERROR "NUMBERLIST_HARDENING is for an ELF program built with GCC or Clang")
endif()
include(CheckCXXCompilerFlag)

add_compile_options(-Wformat -Werror=format-security -fstack-protector-strong)
# Fortified functions need the optimiser, and a Debug build has none.
add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "NUMBERLIST_HAS${flag}" has_flag)
  check_cxx_compiler_flag(${flag} ${has_flag})
  if(${has_flag})
    add_compile_options(${flag})
  endif()
endforeach()
# A compiler that makes position-independent executables of its own (Debian's) is told so too.
# Code that uses Qt is built with -fPIC all the same, as Qt asks; -fPIC comes after this.
add_compile_options(-fPIE)
add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-pie> -Wl,-z,relro -Wl,-z,now)
