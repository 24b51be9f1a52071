# Run by CPack once the package is made. CPack writes a postinst and a postrm that
# run ldconfig whenever a shared library lies in a folder under /usr/lib, but ours
# are private: /usr/lib/brindle is in no search path of ldconfig, and the program
# finds its libraries through its RUNPATH ($ORIGIN). The package is made again
# without those two scripts, and only when they hold nothing but that call, so a
# maintainer script written on purpose is never lost.

set(ldconfig_postinst "#!/bin/sh\n\nset -e\n\nif [ \"$1\" = \"configure\" ]; then\n\tldconfig\nfi\n")
set(ldconfig_postrm "#!/bin/sh\n\nset -e\n\nif [ \"$1\" = \"remove\" ]; then\n\tldconfig\nfi\n")

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  set(tree "${package}.tree")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb --raw-extract "${package}" "${tree}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "DebianScripts.cmake: dpkg-deb could not unpack ${package}")
  endif()
  set(changed FALSE)
  foreach(script postinst postrm)
    if(EXISTS "${tree}/DEBIAN/${script}")
      file(READ "${tree}/DEBIAN/${script}" content)
      if(content STREQUAL ldconfig_${script})
        file(REMOVE "${tree}/DEBIAN/${script}")
        set(changed TRUE)
      endif()
    endif()
  endforeach()
  if(changed)
    execute_process(COMMAND dpkg-deb --root-owner-group -Zxz --build "${tree}" "${package}"
                    OUTPUT_QUIET RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "DebianScripts.cmake: dpkg-deb could not make ${package} again")
    endif()
  endif()
  file(REMOVE_RECURSE "${tree}")
endforeach()
