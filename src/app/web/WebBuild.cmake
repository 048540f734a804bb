# The browser build (configured by scripts/build-web with emscripten's toolchain file): the same
# runtime and game libraries as the desktop, the app folders both front ends share, and the web
# front end, all with the desktop's warnings (RUMBLE_WARNINGS, errors under RUMBLE_WERROR). No
# SDL and no SQLite here: emscripten's ports would download them at build time.
set(RUMBLE_WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/src/app/web)

# nlohmann-json and glm are header-only; give the compiler just those folders of the system's
# include tree, never all of it (its C library headers are not the browser's).
set(RUMBLE_WEB_HEADERS ${CMAKE_BINARY_DIR}/system-headers)
foreach(lib nlohmann glm)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "web build: /usr/include/${lib} is missing (run scripts/install-deps)")
  endif()
  file(MAKE_DIRECTORY ${RUMBLE_WEB_HEADERS})
  file(CREATE_LINK /usr/include/${lib} ${RUMBLE_WEB_HEADERS}/${lib} SYMBOLIC)
endforeach()

# This toolchain's standard library has coroutines only in std::experimental (compat/coroutine),
# which its clang calls deprecated at every co_await; nothing here can use the std:: ones yet.
set(RUMBLE_WEB_COMPILE -mtail-call -fwasm-exceptions -Wno-deprecated-experimental-coroutine)

rumble_sources(PLATFORM_SOURCES platform)
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX ".*/SqliteKeyValueStore\\.cpp$")
add_library(rumble_platform STATIC ${PLATFORM_SOURCES})
target_include_directories(rumble_platform PUBLIC src)
target_include_directories(rumble_platform SYSTEM PUBLIC ${RUMBLE_WEB_DIR}/compat ${RUMBLE_WEB_HEADERS})
target_compile_options(rumble_platform PUBLIC ${RUMBLE_WEB_COMPILE} PRIVATE ${RUMBLE_WARNINGS})
# Content is preloaded into the page's file system at /content.
target_compile_definitions(rumble_platform PUBLIC RUMBLE_VERSION="${PROJECT_VERSION}" RUMBLE_SOURCE_CONTENT_DIR="/content")

rumble_sources(GAME_SOURCES game)
add_library(rumble_game STATIC ${GAME_SOURCES})
target_compile_options(rumble_game PRIVATE ${RUMBLE_WARNINGS})
target_link_libraries(rumble_game PUBLIC rumble_platform)

# From src/app: the folders both front ends share (src/Folders.txt), and the browser's own.
rumble_sources(APP_SOURCES shared web)
add_executable(rumblerow ${APP_SOURCES})
target_compile_options(rumblerow PRIVATE ${RUMBLE_WARNINGS})
target_link_libraries(rumblerow PRIVATE rumble_game)
set_target_properties(rumblerow PROPERTIES OUTPUT_NAME rumblerow SUFFIX ".js")
target_link_options(rumblerow PRIVATE
  -fwasm-exceptions -mtail-call
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=UTF8ToString,allocateUTF8,addRunDependency,removeRunDependency
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sMINIFY_HTML=0
  "--js-library=${RUMBLE_WEB_DIR}/library_rumblerow.js"
  "--preload-file=${CMAKE_CURRENT_SOURCE_DIR}/content@/content"
  "--exclude-file=*.md")
# Relink when the JS library or the content changes: both go into the output.
file(GLOB_RECURSE RUMBLE_CONTENT_FILES CONFIGURE_DEPENDS content/*)
set_property(TARGET rumblerow APPEND PROPERTY LINK_DEPENDS ${RUMBLE_WEB_DIR}/library_rumblerow.js ${RUMBLE_CONTENT_FILES})

# The numbers the page shares with the game (canvas size, mixer rate, pointer phases, drawing
# commands), written from the C++ headers. The tool is wasm too, run by node with the real file
# system so it can write its file (by node itself: the toolchain's emulator passes an option
# today's node refuses).
find_program(RUMBLE_NODE NAMES node nodejs REQUIRED)
add_executable(rumble_write_web_constants tools/write_web_constants.cpp)
target_compile_options(rumble_write_web_constants PRIVATE ${RUMBLE_WARNINGS})
target_link_libraries(rumble_write_web_constants PRIVATE rumble_platform)
# One file: this emscripten would fetch() a separate .wasm, which node cannot for a path.
target_link_options(rumble_write_web_constants PRIVATE -fwasm-exceptions -mtail-call -sENVIRONMENT=node -sNODERAWFS=1 -sSINGLE_FILE=1)
set(RUMBLE_WEB_CONSTANTS ${CMAKE_BINARY_DIR}/rumblerow-constants.js)
add_custom_command(OUTPUT ${RUMBLE_WEB_CONSTANTS}
  COMMAND ${RUMBLE_NODE} $<TARGET_FILE:rumble_write_web_constants> ${RUMBLE_WEB_CONSTANTS}
  DEPENDS rumble_write_web_constants
  COMMENT "Writing the page's shared constants")
add_custom_target(rumble_web_constants ALL DEPENDS ${RUMBLE_WEB_CONSTANTS})
