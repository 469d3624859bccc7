# The version, read from the one constant that QEL_GetVersion returns (plugin/Version.h):
# high byte major, low byte minor. Sets QEL_VERSION_NUMBER, QEL_VERSION_MAJOR,
# QEL_VERSION_MINOR and QEL_VERSION_TEXT ("1.08" for 264, as the demo host prints it).
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../plugin/Version.h qel_version_line
     REGEX "^#define QEL_VERSION_NUMBER [0-9]+$")
if(NOT qel_version_line)
  message(FATAL_ERROR "plugin/Version.h holds no QEL_VERSION_NUMBER")
endif()
string(REGEX REPLACE ".* ([0-9]+)$" "\\1" QEL_VERSION_NUMBER "${qel_version_line}")
math(EXPR QEL_VERSION_MAJOR "${QEL_VERSION_NUMBER} >> 8")
math(EXPR QEL_VERSION_MINOR "${QEL_VERSION_NUMBER} & 255")
if(QEL_VERSION_MINOR LESS 10)
  set(QEL_VERSION_TEXT "${QEL_VERSION_MAJOR}.0${QEL_VERSION_MINOR}")
else()
  set(QEL_VERSION_TEXT "${QEL_VERSION_MAJOR}.${QEL_VERSION_MINOR}")
endif()
# A new number configures the build again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_LIST_DIR}/../plugin/Version.h)
