# Splits a program's debug info into a file named by its build id, the way debuggers and the
# distributions' debug packages look it up:
#   OUT/rumblerow                                 the program without debug info, linked to ...
#   OUT/lib/debug/.build-id/xx/yyyy.debug         ... its debug info
# cmake -DPROGRAM=... -DOUT=... -DOBJCOPY=... -DREADELF=... -P SplitDebug.cmake
execute_process(COMMAND ${READELF} --notes ${PROGRAM} OUTPUT_VARIABLE notes COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "Build ID: ([0-9a-f]+)" found "${notes}")
if(NOT found)
  message(FATAL_ERROR "${PROGRAM} has no build id: link it with -Wl,--build-id")
endif()
set(id ${CMAKE_MATCH_1})
string(SUBSTRING ${id} 0 2 head)
string(SUBSTRING ${id} 2 -1 tail)
get_filename_component(name ${PROGRAM} NAME)
set(debug_file ${OUT}/lib/debug/.build-id/${head}/${tail}.debug)
file(REMOVE_RECURSE ${OUT}/lib/debug/.build-id)
file(MAKE_DIRECTORY ${OUT}/lib/debug/.build-id/${head})
execute_process(COMMAND ${OBJCOPY} --only-keep-debug --compress-debug-sections ${PROGRAM} ${debug_file}
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${OBJCOPY} --strip-debug --strip-unneeded --remove-section=.comment --remove-section=.note
                        ${PROGRAM} ${OUT}/${name} COMMAND_ERROR_IS_FATAL ANY)
# Debian's debug files are not executable.
file(CHMOD ${debug_file} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
