# Checks that PROGRAM loads none of the stream overlay's network libraries when it starts: they come
# with the overlay's module, loaded only when the overlay is turned on.
# Usage: cmake -DPROGRAM=<program> -P check_start_libraries.cmake
file(GET_RUNTIME_DEPENDENCIES EXECUTABLES "${PROGRAM}" RESOLVED_DEPENDENCIES_VAR loaded
     UNRESOLVED_DEPENDENCIES_VAR unresolved)
foreach(library IN LISTS loaded unresolved)
  if(library MATCHES "Qt6(Network|WebSockets|HttpServer)")
    message(FATAL_ERROR "${PROGRAM} loads ${library} at its start")
  endif()
endforeach()
