# Checks that includes point only downwards: cmake -DSRC=<src folder> -P include_arrows.cmake
#  - a window wing (forms/<wing>/) includes no other wing but common/, and none includes shell/;
#  - forms/common/ includes no wing at all;
#  - the match records (matches/) know nothing of the program-wide state (state/);
# Every include against these rules is listed, and the check fails.
if(NOT SRC)
  message(FATAL_ERROR "SRC not given")
endif()
get_filename_component(SRC "${SRC}" ABSOLUTE)
set(wings common shell schedule members matches settings)
set(violations "")

function(check_folder folder allowed_pattern forbidden_pattern)
  file(GLOB_RECURSE files "${SRC}/${folder}/*.h" "${SRC}/${folder}/*.cpp")
  foreach(f ${files})
    file(STRINGS "${f}" lines REGEX "^#include \"")
    foreach(line ${lines})
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" target "${line}")
      if(target MATCHES "${forbidden_pattern}" AND NOT target MATCHES "${allowed_pattern}")
        file(RELATIVE_PATH rel "${SRC}" "${f}")
        string(APPEND violations "\n  ${rel} includes ${target}")
      endif()
    endforeach()
  endforeach()
  set(violations "${violations}" PARENT_SCOPE)
endfunction()

foreach(wing ${wings})
  if(wing STREQUAL "shell")
    continue()
  endif()
  if(wing STREQUAL "common")
    check_folder("forms/common" "^forms/common/" "^forms/")
  else()
    check_folder("forms/${wing}" "^forms/(common|${wing})/" "^forms/")
  endif()
endforeach()
check_folder("matches" "^$" "^state/")

if(violations)
  message(FATAL_ERROR "Includes against the direction of the layers:${violations}")
endif()
message(STATUS "Includes point downwards")
