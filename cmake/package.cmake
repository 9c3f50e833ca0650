# Shell completion, and the Debian package (`make deb`, or cpack -G DEB in
# the build directory). Everything the package holds comes from the install
# rules, so `make install` and the package put the same files in the same
# places; the package adds only its copyright file and compresses the manual
# page, as Debian's packages have them.

# Bash: bash-completion looks in share/bash-completion/completions under
# /usr/local and /usr alike. Zsh: Debian's fpath holds
# /usr/local/share/zsh/site-functions for what is installed by hand and
# /usr/share/zsh/vendor-completions for packages; the choice follows the
# prefix given at install time, so `cmake --install --prefix` picks it too.
install(FILES completion/framewry.bash DESTINATION share/bash-completion/completions RENAME framewry)
install(CODE [[
  if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(FRAMEWRY_ZSH_DIR vendor-completions)
  else()
    set(FRAMEWRY_ZSH_DIR site-functions)
  endif()
]])
install(FILES completion/_framewry DESTINATION "share/zsh/\${FRAMEWRY_ZSH_DIR}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME framewry)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Framewry developers")
set(CPACK_PACKAGE_CONTACT "Framewry developers <dev@framewry.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "designer of text-mode screens from code page 437 box-drawing characters")
# CPack puts the summary on the Description line and this below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Framewry is a full-screen, keyboard-driven designer of text-mode screens
built from the characters of code page 437: single and double box-drawing
lines that join themselves at corners, T-junctions and crossings, shading
blocks and typed text. A screen of 20x3 to 78x22 cells is kept as a plain
text file, one line per row, and can be exported as text or an SVG picture.")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The dependencies come from the libraries the program links at run time
# (dpkg-shlibdeps, from dpkg-dev); with the terminfo library linked
# statically that is the C library alone, and a program linked with -static-pie has none: it
# reads only the terminfo entries (ncurses-base) and the locale's files
# (libc-bin for C.UTF-8), both from essential packages.
# Depends is set here, empty: dpkg-shlibdeps adds what the program needs
# where it links shared libraries, and a static program needs nothing.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "")
if(FRAMEWRY_STATIC_PIE_LINKED)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
else()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
set(CPACK_STRIP_FILES ON)
# Install as root would, into /usr: the zsh directory above is chosen by
# the prefix, which CPack otherwise replaces by its staging directory.
set(CPACK_SET_DESTDIR ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_FRAMEWRY_COPYRIGHT ${CMAKE_CURRENT_SOURCE_DIR}/packaging/copyright)
set(CPACK_FRAMEWRY_CHANGELOG ${CMAKE_CURRENT_SOURCE_DIR}/CHANGELOG.md)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/package_staging.cmake)
# CPack installs through the preinstall target; without this it would first
# build everything, the tests and benchmarks too, where the package needs
# only the program.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
include(CPack)
