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

# Links the program for the page and packs the game's files: pack-full.data holds every file
# but the half-size pictures, pack-half.data the half-size pictures and every other file.
function(isle_web_program target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1
    -sEXIT_RUNTIME=1 -lidbfs.js -lGL
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','callMain','addRunDependency','removeRunDependency']"
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
    # SDL's sound for the web calls these two helpers of the page's runtime.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web-runtime-helpers.json")

  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(web "${CMAKE_BINARY_DIR}/web")
  file(GLOB_RECURSE resources CONFIGURE_DEPENDS "${ISLE_SOURCE_RESOURCES}/*")
  add_custom_command(
    OUTPUT "${web}/pack-full.data" "${web}/pack-full.js" "${web}/pack-half.data" "${web}/pack-half.js"
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tools/web/make-packs.py"
            --resources "${ISLE_SOURCE_RESOURCES}" --out "${web}"
            --packager "${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py"
    DEPENDS ${resources} "${CMAKE_SOURCE_DIR}/tools/web/make-packs.py"
    COMMENT "Packing the game's files for the page")
  file(GLOB page CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/*")
  set(copied)
  foreach(f ${page})
    get_filename_component(n "${f}" NAME)
    add_custom_command(OUTPUT "${web}/${n}" COMMAND ${CMAKE_COMMAND} -E copy "${f}" "${web}/${n}" DEPENDS "${f}")
    list(APPEND copied "${web}/${n}")
  endforeach()
  add_custom_target(${target}_page ALL DEPENDS "${web}/pack-full.data" "${web}/pack-half.data" ${copied})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${web}")
  add_dependencies(${target} ${target}_page)
endfunction()
