# The browser build (emcmake cmake): the same game, linked to .js + .wasm, its content preloaded into the
# page's file system at /content, the UI font beside it, the data folder kept in IndexedDB.
set(BATTLE_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page, the program and its content go")
set(BATTLE_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH "The UI font preloaded into the page")

# The game reports broken content by exception; the browser build must catch them too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# libc++ 13's <experimental/coroutine> still works with clang 14, with a warning per use.
add_compile_options(-Wno-deprecated-experimental-coroutine)

function(battle_web_program target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${BATTLE_WEB_SITE}")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sFORCE_FILESYSTEM=1 -lidbfs.js -lnodefs.js
    -sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','NODEFS','ENV','ccall']
    # SDL2 built from source calls these page functions that its emscripten port would have pulled in.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${BATTLE_WEB_FONT}@${BATTLE_WEB_FONT}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js")
  # The page of our own (emcc's own page writer fails in this emscripten).
  add_custom_command(OUTPUT "${BATTLE_WEB_SITE}/index.html"
    COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/index.html" "${BATTLE_WEB_SITE}/index.html"
    DEPENDS "${CMAKE_SOURCE_DIR}/web/index.html")
  add_custom_target(${target}-page ALL DEPENDS "${BATTLE_WEB_SITE}/index.html")
endfunction()
