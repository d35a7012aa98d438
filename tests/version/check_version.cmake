# Checks that a program's --version prints its name and the CMake project
# version, and nothing else.
#   cmake -DPROGRAM=path -DNAME=kvr-508-cli -DEXPECTED=1.1.0 -P check_version.cmake
execute_process(COMMAND ${PROGRAM} --version
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 30)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NAME} --version exited with ${status}: ${errors}")
endif()
if(NOT output STREQUAL "${NAME} ${EXPECTED}\n")
  message(FATAL_ERROR "${NAME} --version printed '${output}', not '${NAME} ${EXPECTED}'")
endif()
