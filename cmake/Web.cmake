# The browser build of the game (scripts/build-web.sh): tarvellion.js and
# tarvellion.wasm, started by the page made from web/index.html.
#
# ASYNCIFY lets the main loop and the loading stay as they are: where the
# desktop waits for events or shows a frame, the SDL backend sleeps through
# emscripten_sleep(), which hands the browser its turn and comes back to the
# same place. emscripten_set_main_loop would need the loop and the loading
# pump turned inside out into callbacks, in game code.
# SDL's Web Audio code calls these helpers of emscripten's, which its own
# port of SDL would ask for; the names go through a file because their "$"
# does not survive the build tool's quoting.
file(WRITE ${CMAKE_BINARY_DIR}/sdl-helpers.json "[\"$dynCall\", \"$autoResumeAudioContext\"]\n")
set(TARVELLION_WEB_LINK_OPTIONS
  -sASYNCIFY=1
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=1
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl-helpers.json
  --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js)
target_link_options(tarvellion PRIVATE ${TARVELLION_WEB_LINK_OPTIONS})
set_property(TARGET tarvellion APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)

# The page shows the version in its footer (scripts/build-web.sh fills it in).
file(WRITE ${CMAKE_BINARY_DIR}/version.txt "${PROJECT_VERSION}\n")
