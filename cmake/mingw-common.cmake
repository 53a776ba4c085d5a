# The win32 thread model: its runtime imports nothing that Windows XP lacks,
# where the posix model's static winpthread brings in GetTickCount64.
set(CMAKE_C_COMPILER ${ZALT_MINGW_PREFIX}-gcc-win32)
set(CMAKE_CXX_COMPILER ${ZALT_MINGW_PREFIX}-g++-win32)
set(CMAKE_RC_COMPILER ${ZALT_MINGW_PREFIX}-windres)
set(ZALT_OBJDUMP ${ZALT_MINGW_PREFIX}-objdump)
set(CMAKE_FIND_ROOT_PATH /usr/${ZALT_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# ctest runs every test executable through this wrapper, which runs it under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
