# The web build (Emscripten): the platform's libraries come from the prefix that
# tools/web/build-deps.sh makes (ISLE_WEB_PREFIX); the game is linked into isledefence.js + .wasm
# beside the page in web/, with the game's files in two packs (full and half size).

set(ISLE_WEB_PREFIX "${CMAKE_BINARY_DIR}/deps/prefix" CACHE PATH "Prefix of the web build's libraries")
list(APPEND CMAKE_FIND_ROOT_PATH "${ISLE_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${ISLE_WEB_PREFIX}")
set(SDL2_DIR "${ISLE_WEB_PREFIX}/lib/cmake/SDL2")
set(SDL2_image_DIR "${ISLE_WEB_PREFIX}/lib/cmake/SDL2_image")
set(SDL2_mixer_DIR "${ISLE_WEB_PREFIX}/lib/cmake/SDL2_mixer")
set(pugixml_DIR "${ISLE_WEB_PREFIX}/lib/cmake/pugixml")
find_package(SDL2 REQUIRED CONFIG)
# SDL2_image reads PNG and JPEG with its own stb_image, yet its package file still asks for the
# system's libpng and libjpeg targets: empty ones stand in.
foreach(t JPEG::JPEG PNG::PNG)
  if(NOT TARGET ${t})
    add_library(${t} INTERFACE IMPORTED)
  endif()
endforeach()
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(pugixml REQUIRED CONFIG)

# Header-only libraries from the host, through a folder that holds only them (the host's whole
# /usr/include would mix glibc's headers into the build).
set(ISLE_WEB_HOST_HEADERS "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${ISLE_WEB_HOST_HEADERS}")
include_directories("${ISLE_WEB_HOST_HEADERS}")
if(NOT EXISTS "${ISLE_WEB_HOST_HEADERS}/nlohmann")
  file(CREATE_LINK /usr/include/nlohmann "${ISLE_WEB_HOST_HEADERS}/nlohmann" SYMBOLIC)
endif()

add_library(isle_web_sdl INTERFACE)
target_link_libraries(isle_web_sdl INTERFACE SDL2_image::SDL2_image-static SDL2_mixer::SDL2_mixer-static
  SDL2::SDL2-static)
# A page has no worker thread for pictures: they are decoded on the main loop. The level editor's
# system-font labels need SDL_ttf, which the web build leaves out.
target_compile_definitions(isle_web_sdl INTERFACE ISLE_NO_THREADS=1 ISLE_NO_SYSTEM_FONT=1)
set(ISLE_PLATFORM_LIBS isle_web_sdl)

# The page beside the programs: web/ as it is, the benchmark's page (the game's page starting
# web_battle_bench.js instead), and the game's files in two sizes of two parts each
# (tools/web/make-packs.py): pack-full-* holds every file but the half-size pictures, pack-half-*
# the half-size pictures and every other file; the first part is what the main menu needs, the
# later part follows in the background. The pictures in the packs are quantised to palettes
# (kept in build-web/quantised between builds); the music tracks are left out: they lie under res/
# beside the page and the game fetches a track when it first plays it.
set(ISLE_WEB_OUT "${CMAKE_BINARY_DIR}/web")
# The Debian Python, which has the picture library the pack step needs (python3-pil).
find_program(ISLE_WEB_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT ISLE_WEB_PYTHON)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(ISLE_WEB_PYTHON "${Python3_EXECUTABLE}")
endif()
file(GLOB_RECURSE ISLE_WEB_RESOURCES CONFIGURE_DEPENDS "${ISLE_SOURCE_RESOURCES}/*")
set(ISLE_WEB_PACKS)
foreach(size full half)
  foreach(part first later)
    list(APPEND ISLE_WEB_PACKS "${ISLE_WEB_OUT}/pack-${size}-${part}.data" "${ISLE_WEB_OUT}/pack-${size}-${part}.js")
  endforeach()
endforeach()
add_custom_command(
  OUTPUT ${ISLE_WEB_PACKS}
  COMMAND "${ISLE_WEB_PYTHON}" "${CMAKE_SOURCE_DIR}/tools/web/make-packs.py"
          --resources "${ISLE_SOURCE_RESOURCES}" --out "${ISLE_WEB_OUT}" --cache "${CMAKE_BINARY_DIR}/quantised"
          --packager "${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py"
  DEPENDS ${ISLE_WEB_RESOURCES} "${CMAKE_SOURCE_DIR}/tools/web/make-packs.py"
  COMMENT "Packing the game's files for the page")
file(GLOB ISLE_WEB_PAGE CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/*")
set(ISLE_WEB_COPIED)
foreach(f ${ISLE_WEB_PAGE})
  get_filename_component(n "${f}" NAME)
  # The service worker is written with its list of files once everything else is built.
  if(n STREQUAL "sw.js")
    continue()
  endif()
  add_custom_command(OUTPUT "${ISLE_WEB_OUT}/${n}" COMMAND ${CMAKE_COMMAND} -E copy "${f}" "${ISLE_WEB_OUT}/${n}" DEPENDS "${f}")
  list(APPEND ISLE_WEB_COPIED "${ISLE_WEB_OUT}/${n}")
endforeach()
file(READ "${CMAKE_SOURCE_DIR}/web/index.html" ISLE_WEB_INDEX)
string(REPLACE "src=\"loader.js\"" "src=\"loader.js\" data-program=\"web_battle_bench\"" ISLE_WEB_BENCH "${ISLE_WEB_INDEX}")
file(WRITE "${ISLE_WEB_OUT}/bench.html" "${ISLE_WEB_BENCH}")
string(REPLACE "src=\"loader.js\"" "src=\"loader.js\" data-program=\"web_sprites_bench\"" ISLE_WEB_SPRITES "${ISLE_WEB_INDEX}")
file(WRITE "${ISLE_WEB_OUT}/bench-sprites.html" "${ISLE_WEB_SPRITES}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/index.html")
add_custom_target(isle_web_page ALL DEPENDS ${ISLE_WEB_PACKS} ${ISLE_WEB_COPIED})

# Links a program for the page, into build-web/web as NAME.js + NAME.wasm.
function(isle_web_program target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${ISLE_WEB_OUT}")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1
    -sEXIT_RUNTIME=1 -lidbfs.js -lGL
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','callMain','addRunDependency','removeRunDependency','UTF8ToString']"
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
    # SDL's sound for the web calls these two helpers of the page's runtime.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web-runtime-helpers.json")
  add_dependencies(${target} isle_web_page)
endfunction()

# downloads.js: the size of every file beside the page, so that the loading bar counts the bytes
# of the programs and packs before their answers come. Written after the programs are linked.
function(isle_web_downloads)
  add_custom_target(isle_web_downloads ALL
    COMMAND "${ISLE_WEB_PYTHON}" "${CMAKE_SOURCE_DIR}/tools/web/list-downloads.py" "${ISLE_WEB_OUT}"
    COMMENT "Listing the page's downloads" VERBATIM)
  add_dependencies(isle_web_downloads isle_web_page ${ARGN})
endfunction()

# The page's offline copy: sw.js with the list of every file of build-web/web (content hashes,
# groups, a version), written after the programs and packs at every build.
function(isle_web_offline)
  add_custom_target(isle_web_offline ALL
    COMMAND "${ISLE_WEB_PYTHON}" "${CMAKE_SOURCE_DIR}/tools/web/make-offline-list.py"
            --web "${ISLE_WEB_OUT}" --template "${CMAKE_SOURCE_DIR}/web/sw.js"
    COMMENT "Listing the page's files for its offline copy")
  add_dependencies(isle_web_offline ${ARGN} isle_web_page)
endfunction()
