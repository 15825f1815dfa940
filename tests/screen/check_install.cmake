# Installs the gui component of BUILD_DIR into PREFIX and checks the installed files.
# Usage: cmake -DBUILD_DIR=<build> -DPREFIX=<scratch> -DMODULE=<overlay module, from PREFIX>
#        [-DVALIDATE=<desktop-file-validate>] -P ...
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}" --component gui
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

foreach(path bin/challenges-gui ${MODULE} share/applications/challenges-gui.desktop
             share/icons/hicolor/scalable/apps/challenges-gui.svg)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

file(STRINGS "${PREFIX}/share/applications/challenges-gui.desktop" icon REGEX "^Icon=")
if(NOT icon STREQUAL "Icon=challenges-gui")
  message(FATAL_ERROR "the desktop file names the icon '${icon}', not the installed one")
endif()

if(VALIDATE)
  execute_process(COMMAND "${VALIDATE}" "${PREFIX}/share/applications/challenges-gui.desktop"
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the installed desktop file does not validate")
  endif()
endif()
file(REMOVE_RECURSE "${PREFIX}")
