# Run by CPack on the staged files, before they are packed: the Debian
# package carries its copyright file and the changelog in
# /usr/share/doc/framewry, and its manual page compressed, as Debian's
# packages have them. gzip -n keeps the package the same from build to build.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${root}/share/doc/framewry")
file(MAKE_DIRECTORY "${doc}")
file(COPY_FILE "${CPACK_FRAMEWRY_COPYRIGHT}" "${doc}/copyright")
file(COPY_FILE "${CPACK_FRAMEWRY_CHANGELOG}" "${doc}/changelog")
foreach(plain "${doc}/changelog" "${root}/share/man/man1/framewry.1")
  execute_process(COMMAND gzip -9nf "${plain}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${plain} failed")
  endif()
endforeach()
file(CHMOD "${doc}/copyright" "${doc}/changelog.gz" "${root}/share/man/man1/framewry.1.gz"
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
