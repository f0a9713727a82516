# The show's length for texts the build writes (manual page, AppStream and
# Debian descriptions), read from the slot table so that a new scene changes
# them too. A unit test compares these figures with the compiled table.
file(READ ${PROJECT_SOURCE_DIR}/show_state/show_slots.h slot_table)
string(REGEX MATCHALL "SHOW_SLOT\\([A-Za-z0-9_]+, *[0-9.]+f, *\"[^\"]*\"\\)" slot_rows
  "${slot_table}")
list(LENGTH slot_rows TESSALINE_SCENE_COUNT)
if(TESSALINE_SCENE_COUNT EQUAL 0)
  message(FATAL_ERROR "no SHOW_SLOT rows found in show_state/show_slots.h")
endif()
set(units 0)  # hundredths of a scene-time unit
foreach(row ${slot_rows})
  string(REGEX REPLACE ".*SHOW_SLOT\\([A-Za-z0-9_]+, *([0-9.]+)f.*" "\\1" duration "${row}")
  string(REGEX MATCH "^([0-9]+)(\\.([0-9]*))?$" _ "${duration}")
  set(whole ${CMAKE_MATCH_1})
  string(SUBSTRING "${CMAKE_MATCH_3}00" 0 2 hundredths)
  math(EXPR units "${units} + ${whole} * 100 + ${hundredths}")
endforeach()
# One scene-time unit is half a second; rounded to whole seconds.
math(EXPR TESSALINE_SHOW_SECONDS "(${units} + 100) / 200")
set(number_words one two three four five six seven eight nine ten eleven twelve thirteen
  fourteen fifteen sixteen seventeen eighteen nineteen twenty)
if(TESSALINE_SCENE_COUNT LESS_EQUAL 20)
  math(EXPR index "${TESSALINE_SCENE_COUNT} - 1")
  list(GET number_words ${index} TESSALINE_SCENE_COUNT_WORDS)
else()
  set(TESSALINE_SCENE_COUNT_WORDS ${TESSALINE_SCENE_COUNT})
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/show_state/show_slots.h)
