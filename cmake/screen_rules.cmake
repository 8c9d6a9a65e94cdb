# The rule on what the screens of a subsystem may declare, apart so that
# tests/layers can run it on its own (cmake -P).
#
# qv_check_screen_deps(<sub> <deps...>): stops the configure when the screens
# of <sub> declare the screens of another subsystem. The shared screen
# widgets (qv_shared_screens) may be declared.
function(qv_check_screen_deps sub)
  foreach(dep ${ARGN})
    if(dep MATCHES "^qv_.+_screens$" AND NOT dep STREQUAL "qv_shared_screens"
       AND NOT dep STREQUAL "qv_${sub}_screens")
      message(FATAL_ERROR "the screens of ${sub} declare ${dep}: a screen reaches the screens of "
                          "another subsystem through the navigator, by screen id")
    endif()
  endforeach()
endfunction()
