# Run by CPack once the files are staged and before the package is made: compresses
# the manual pages and the changelog (gzip -9n, no time stamp), as Debian's tools do.

set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_DIRECTORY "${staged}/share")
  message(FATAL_ERROR "DebianStaging.cmake: nothing staged under ${staged}")
endif()

file(GLOB_RECURSE documents "${staged}/share/man/*.[0-9]" "${staged}/share/doc/brindle/changelog")
foreach(document IN LISTS documents)
  execute_process(COMMAND gzip -9nf "${document}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "DebianStaging.cmake: gzip failed on ${document}")
  endif()
endforeach()

