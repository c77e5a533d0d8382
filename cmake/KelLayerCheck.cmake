# The two sides of the views: views/ is headless (it is part of kelcore and
# tested without a display), shell/ is wxWidgets only.  A file on the wrong
# side fails the configure step, so the folders keep saying what they hold.
set(kel_ui_include "^[ \t]*#[ \t]*include[ \t]*[<\"](wx/|gtk/|gio/|glib|shell/)")

file(GLOB kel_views_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/views/*.h ${CMAKE_SOURCE_DIR}/views/*.cpp)
foreach(file IN LISTS kel_views_files)
  file(STRINGS ${file} hits REGEX "${kel_ui_include}")
  if(hits)
    message(FATAL_ERROR "${file} is headless code but includes ${hits}")
  endif()
endforeach()

# A class of shell/ (its header and source together) includes wxWidgets (or
# GIO) itself, or another file of shell/ that does.
file(GLOB kel_shell_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/shell/*.h ${CMAKE_SOURCE_DIR}/shell/*.cpp
     ${CMAKE_SOURCE_DIR}/shell/widgets/*.h ${CMAKE_SOURCE_DIR}/shell/widgets/*.cpp)
foreach(file IN LISTS kel_shell_files)
  get_filename_component(dir ${file} DIRECTORY)
  get_filename_component(stem ${file} NAME_WLE)
  set(hits)
  foreach(part IN ITEMS ${dir}/${stem}.h ${dir}/${stem}.cpp)
    if(EXISTS ${part})
      file(STRINGS ${part} found REGEX "${kel_ui_include}")
      list(FILTER found EXCLUDE REGEX "/${stem}\\.h\"")  # its own header says nothing
      list(APPEND hits ${found})
    endif()
  endforeach()
  if(NOT hits)
    message(FATAL_ERROR "${file} has no wxWidgets code: it belongs in views/")
  endif()
endforeach()
