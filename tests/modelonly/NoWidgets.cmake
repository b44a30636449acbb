# Fails when the program needs Qt Widgets (or Qt OpenGL) at run time.
execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE libraries RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ldd could not read ${PROGRAM}")
endif()
if(libraries MATCHES "libQt6(Widgets|OpenGL|OpenGLWidgets)")
  message(FATAL_ERROR "the model-only program links ${CMAKE_MATCH_0}")
endif()
