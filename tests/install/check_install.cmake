# Installs the built library into a fresh prefix, builds tests/install/consumer against it with the
# same toolchain as a separate project, and runs the program.
#   -DBUILD=<build tree> -DSOURCE=<source tree> -DWORK=<scratch folder>
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)

function(step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}")
  endif()
endfunction()

step(${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
foreach(file IN ITEMS bin/vorna45.dll lib/libvorna45.dll.a include/vorna.h include/vorna/base.h
                      lib/cmake/vorna/vornaConfig.cmake lib/cmake/vorna/vornaConfigVersion.cmake)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

step(${CMAKE_COMMAND} -S ${SOURCE}/tests/install/consumer -B ${WORK}/build -G Ninja
     -DCMAKE_TOOLCHAIN_FILE=${SOURCE}/cmake/i686-w64-mingw32.cmake -DCMAKE_PREFIX_PATH=${prefix}
     -DCMAKE_BUILD_TYPE=Release)
step(${CMAKE_COMMAND} --build ${WORK}/build)
step(${SOURCE}/tools/run32/run32 ${WORK}/build/consumer.exe)
message(STATUS "installed library: a program outside the tree built and ran")
