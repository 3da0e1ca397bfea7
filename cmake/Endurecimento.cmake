# Debian's hardening flags, as dpkg-buildflags gives them to a package build
# with hardening=+all: fortified libc functions, the stack protector, format
# checks, full RELRO with immediate binding. Every target gets them, so the
# programs the packages hold are built as Debian builds its own; optimisation
# and debug information stay with the build type. Not for the sanitizer and
# fuzz builds (their own instrumentation), nor for Debug (fortification needs
# optimisation).
option(QUORVEL_ENDURECIMENTO "Build with Debian's hardening flags (dpkg-buildflags)" ON)
find_program(QUORVEL_DPKG_BUILDFLAGS dpkg-buildflags)
if(QUORVEL_ENDURECIMENTO AND NOT QUORVEL_DPKG_BUILDFLAGS)
  message(WARNING "dpkg-buildflags (dpkg-dev) not found: built without Debian's hardening flags")
elseif(QUORVEL_ENDURECIMENTO AND NOT QUORVEL_SANITIZE AND NOT QUORVEL_FUZZ
       AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  foreach(variavel CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env
              "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
              "DEB_CFLAGS_MAINT_STRIP=-g -O2" "DEB_CXXFLAGS_MAINT_STRIP=-g -O2"
              ${QUORVEL_DPKG_BUILDFLAGS} --get ${variavel}
      OUTPUT_VARIABLE QUORVEL_${variavel} OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE resultado)
    if(NOT resultado EQUAL 0)
      message(FATAL_ERROR "dpkg-buildflags --get ${variavel} failed")
    endif()
  endforeach()
  string(APPEND CMAKE_C_FLAGS " ${QUORVEL_CPPFLAGS} ${QUORVEL_CFLAGS}")
  string(APPEND CMAKE_CXX_FLAGS " ${QUORVEL_CPPFLAGS} ${QUORVEL_CXXFLAGS}")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " ${QUORVEL_LDFLAGS}")
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${QUORVEL_LDFLAGS}")
  string(APPEND CMAKE_MODULE_LINKER_FLAGS " ${QUORVEL_LDFLAGS}")
  message(STATUS "Hardening: ${QUORVEL_CPPFLAGS} ${QUORVEL_CXXFLAGS} ${QUORVEL_LDFLAGS}")
endif()
