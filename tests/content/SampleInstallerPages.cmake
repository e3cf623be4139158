# cmake -DROOT=<source> -DBUILD=<build> -DCONTENT=<sample content> -DTEST=<test_install> -DWORK=<scratch>
#       -P SampleInstallerPages.cmake
# Builds the sample game's installer with scripts/make-setup and compares every page of its
# wizard with the golden frames (SampleWizardGoldenTest in the installer tests).
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
set(ENV{MIRTH_BUILD} ${BUILD})
execute_process(COMMAND ${ROOT}/scripts/make-setup ${CONTENT} ${WORK}/authoring RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make-setup failed (${status}):\n${out}\n${err}")
endif()
set(ENV{MIRTH_SAMPLE_SETUP} ${WORK}/authoring)
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND ${TEST} --gtest_filter=SampleWizardGoldenTest.* WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "the sample's wizard pages differ from their golden frames (${status}):\n${out}\n${err}")
endif()
file(REMOVE_RECURSE ${WORK})
