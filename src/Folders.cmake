# Reads src/Folders.txt: rumble_sources(VAR BUILD...) sets VAR to the .cpp files of every folder
# built into one of the BUILDs.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/Folders.txt RUMBLE_FOLDER_LINES REGEX "^[a-z]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/Folders.txt)

function(rumble_sources var)
  set(sources)
  foreach(line ${RUMBLE_FOLDER_LINES})
    string(REGEX MATCH "^([a-z/]+) +[0-9]+ +([a-z]+)( +[A-Za-z,]+)?$" matched "${line}")
    if(NOT matched)
      message(FATAL_ERROR "src/Folders.txt: cannot read the line \"${line}\" (folder, layer, build, headers)")
    endif()
    if(CMAKE_MATCH_2 IN_LIST ARGN)
      file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/${CMAKE_MATCH_1}/*.cpp)
      list(APPEND sources ${folder_sources})
    endif()
  endforeach()
  set(${var} ${sources} PARENT_SCOPE)
endfunction()
