# cmake -DSUB=<sub> -DDEPS=<deps> -P screen_deps.cmake: the screen library
# rule of the build, on its own.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/screen_rules.cmake)
qv_check_screen_deps(${SUB} ${DEPS})
