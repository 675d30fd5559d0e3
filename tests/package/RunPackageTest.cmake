# Installs the build into a folder of its own, checks the package's layout, builds the
# consumer project against it with find_package(lmw) and runs the consumer under Wine.
# Run with cmake -P; BUILD_DIR, SOURCE_DIR, TOOLCHAIN, GENERATOR, CONFIG and ADDON_MODULE
# come from the test's registration.
foreach(variable BUILD_DIR SOURCE_DIR TOOLCHAIN GENERATOR ADDON_MODULE)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "${variable} is not set")
    endif()
endforeach()

set(work_dir ${BUILD_DIR}/package-test)
set(install_dir ${work_dir}/install)
set(consumer_dir ${work_dir}/consumer)
file(REMOVE_RECURSE ${work_dir})

set(config_args "")
if(CONFIG)
    set(config_args --config ${CONFIG})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${install_dir} ${config_args}
                COMMAND_ERROR_IS_FATAL ANY)

foreach(file include/lmw.h lib/lmw.lib bin/lmw.dll lib/cmake/lmw/lmwConfig.cmake
             lib/cmake/lmw/lmwConfigVersion.cmake lib/cmake/lmw/lmwTargets.cmake)
    if(NOT EXISTS ${install_dir}/${file})
        message(FATAL_ERROR "The package lacks ${file}")
    endif()
endforeach()

# The toolchain confines find_package to the MinGW root, so the package folder is
# named directly, as a driver project using the same toolchain names it.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/package -B ${consumer_dir}
                        -G ${GENERATOR}
                        -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}
                        -DCMAKE_BUILD_TYPE=${CONFIG}
                        -Dlmw_DIR=${install_dir}/lib/cmake/lmw
                        -DLMW_ADDON_MODULE=${ADDON_MODULE}
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${consumer_dir} ${config_args}
                COMMAND_ERROR_IS_FATAL ANY)

execute_process(COMMAND ${SOURCE_DIR}/tools/wine-run --build ${BUILD_DIR}
                        ${consumer_dir}/bin/lmw_package_consumer.exe
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "The consumer failed (exit code ${status})")
endif()
