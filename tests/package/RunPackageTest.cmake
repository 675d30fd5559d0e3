# Installs the build into a folder of its own, checks the package's layout, builds the
# consumer project against it with find_package(lmw) and runs the consumer under Wine.
# Run with cmake -P; BUILD_DIR, SOURCE_DIR, TOOLCHAIN, GENERATOR, CONFIG, ADDON_MODULE,
# OBJDUMP and OBJCOPY come from the test's registration.
foreach(variable BUILD_DIR SOURCE_DIR TOOLCHAIN GENERATOR ADDON_MODULE OBJDUMP OBJCOPY)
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

foreach(file include/lmw.h lib/lmw.lib bin/lmw.dll bin/lmw.dll.debug lib/cmake/lmw/lmwConfig.cmake
             lib/cmake/lmw/lmwConfigVersion.cmake lib/cmake/lmw/lmwTargets.cmake)
    if(NOT EXISTS ${install_dir}/${file})
        message(FATAL_ERROR "The package lacks ${file}")
    endif()
endforeach()

# The installed DLL carries no debug sections; its debug link names the debug file beside
# it, which holds them.
function(section_headers image out)
    execute_process(COMMAND ${OBJDUMP} -h ${image} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
    set(${out} "${headers}" PARENT_SCOPE)
endfunction()
section_headers(${install_dir}/bin/lmw.dll dll_sections)
if(dll_sections MATCHES "[ \t](\.debug_[a-z]+)")
    message(FATAL_ERROR "The installed lmw.dll keeps its debug section ${CMAKE_MATCH_1}")
endif()
if(NOT dll_sections MATCHES "[ \t]\.gnu_debuglink[ \t]")
    message(FATAL_ERROR "The installed lmw.dll has no debug link")
endif()
execute_process(COMMAND ${OBJCOPY} --dump-section .gnu_debuglink=${work_dir}/debuglink
                        ${install_dir}/bin/lmw.dll ${work_dir}/debuglink-probe.dll
                COMMAND_ERROR_IS_FATAL ANY)
file(STRINGS ${work_dir}/debuglink linked_names LIMIT_COUNT 1)
if(NOT linked_names STREQUAL "lmw.dll.debug")
    message(FATAL_ERROR "The debug link of lmw.dll names '${linked_names}', not lmw.dll.debug")
endif()
section_headers(${install_dir}/bin/lmw.dll.debug debug_sections)
if(NOT debug_sections MATCHES "[ \t]\.debug_info[ \t]")
    message(FATAL_ERROR "The installed lmw.dll.debug holds no debug information")
endif()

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

# The consumer's build put the installed DLL beside it: that one is what runs.
file(SHA256 ${install_dir}/bin/lmw.dll installed_dll)
file(SHA256 ${consumer_dir}/bin/lmw.dll consumer_dll)
if(NOT consumer_dll STREQUAL installed_dll)
    message(FATAL_ERROR "The consumer's lmw.dll is not the installed one")
endif()

execute_process(COMMAND ${SOURCE_DIR}/tools/wine-run --build ${BUILD_DIR}
                        ${consumer_dir}/bin/lmw_package_consumer.exe
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "The consumer failed (exit code ${status})")
endif()
