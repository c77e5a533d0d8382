# The include layers of the sources: a file includes headers of its own layer
# and of the layers below it, never of a layer above, and only the GUI layer
# includes the GUI toolkit.  Run as a test (tests/CMakeLists.txt) or by hand:
#   cmake -DKEL_SOURCE_DIR=. -P cmake/KelCheckLayers.cmake
# Every wrong-way include is listed, then the script fails.
cmake_minimum_required(VERSION 3.25)

# The layers, lowest first: "name: folders".  A folder holds its subfolders
# unless they are listed themselves (the longest listed folder wins), so a
# folder that moves or is renamed changes here only.
set(KEL_LAYERS
    # stand-ins for the platform services
    "platform: platform"
    # the program's command ids, menus and strings as data
    "resources: res"
    # the document owns the itemization stores and runs the operator chains,
    # which act on the document: one layer
    "engine: document calc datasheet"
    # the headless models of the views
    "views: views"
    # the report language and its output, the imports and web exchanges
    "services: report import"
    # programs over kelcore without the GUI toolkit
    "programs: report/renderer tools"
    # the application, windows and their resources (wxWidgets)
    "gui: shell datasheet/gui report/gui import/gui")
# The first layer that may include the GUI toolkit's headers.
set(KEL_GUI_LAYER gui)
set(KEL_GUI_HEADERS "wx/" "gtk/" "gdk/")
# Folders of GUI code only: each class there (its header and source together)
# includes the toolkit (or GIO) itself, or another header of these folders;
# code without it belongs in views/.
set(KEL_GUI_ONLY shell shell/widgets)
set(KEL_GUI_ONLY_HEADERS "wx/" "gtk/" "gdk/" "gio/" "glib")
# Top-level folders whose files may include anything (tests, benchmarks) or
# hold no program code; build trees (/build*/, as .gitignore has them) are
# skipped as well.
set(KEL_UNCHECKED bench sample tests)
# Wrong-way includes known and still to be mended: "file -> header" (none
# now; -DKEL_ALSO_KNOWN=... adds some, as the check's own test does).
set(KEL_KNOWN_WRONG_WAY ${KEL_ALSO_KNOWN})

if(NOT KEL_SOURCE_DIR)
  message(FATAL_ERROR "KelCheckLayers: give the source tree as -DKEL_SOURCE_DIR=...")
endif()
get_filename_component(root "${KEL_SOURCE_DIR}" ABSOLUTE)

# Parallel lists: each listed folder and the index and name of its layer.
set(layer_folders)
set(layer_indexes)
set(layer_names)
set(gui_index -1)
set(index 0)
foreach(line IN LISTS KEL_LAYERS)
  string(REGEX MATCH "^([^:]+):(.*)$" matched "${line}")
  set(name "${CMAKE_MATCH_1}")
  separate_arguments(folders UNIX_COMMAND "${CMAKE_MATCH_2}")
  foreach(folder IN LISTS folders)
    list(APPEND layer_folders "${folder}")
    list(APPEND layer_indexes ${index})
    list(APPEND layer_names "${name}")
  endforeach()
  if(name STREQUAL KEL_GUI_LAYER)
    set(gui_index ${index})
  endif()
  math(EXPR index "${index} + 1")
endforeach()

# The layer of a folder path (relative to the tree): index -1 when none.
function(kel_layer_of path out_index out_name)
  set(best_length 0)
  set(best_index -1)
  set(best_name "")
  list(LENGTH layer_folders count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    list(GET layer_folders ${i} folder)
    string(LENGTH "${folder}" length)
    if(length GREATER best_length AND (path STREQUAL folder OR path MATCHES "^${folder}/"))
      set(best_length ${length})
      list(GET layer_indexes ${i} best_index)
      list(GET layer_names ${i} best_name)
    endif()
  endforeach()
  set(${out_index} ${best_index} PARENT_SCOPE)
  set(${out_name} "${best_name}" PARENT_SCOPE)
endfunction()

# The files to check: every source below the top-level folders.
set(patterns *.h *.hpp *.c *.cc *.cpp *.cpp.in *.h.in)
file(GLOB top RELATIVE "${root}" "${root}/*")
set(files)
foreach(folder IN LISTS top)
  if(NOT IS_DIRECTORY "${root}/${folder}" OR folder MATCHES "^(\\.|build)")
    continue()
  endif()
  set(globs)
  foreach(pattern IN LISTS patterns)
    list(APPEND globs "${root}/${folder}/${pattern}")
  endforeach()
  file(GLOB_RECURSE found RELATIVE "${root}" ${globs})
  list(APPEND files ${found})
endforeach()
list(SORT files)

# One include (or file) against the layers, named and counted.
set(problems 0)
macro(kel_problem text)
  message("${text}")
  math(EXPR problems "${problems} + 1")
endmacro()

set(checked 0)
foreach(file IN LISTS files)
  get_filename_component(dir "${file}" DIRECTORY)
  set(unchecked FALSE)
  foreach(folder IN LISTS KEL_UNCHECKED)
    if(dir STREQUAL folder OR dir MATCHES "^${folder}/")
      set(unchecked TRUE)
    endif()
  endforeach()
  if(unchecked)
    continue()
  endif()
  kel_layer_of("${dir}" own own_name)
  if(own EQUAL -1)
    kel_problem("${file}: its folder has no layer (KEL_LAYERS in cmake/KelCheckLayers.cmake)")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  file(STRINGS "${root}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
  foreach(include IN LISTS includes)
    string(REGEX MATCH "[\"<]([^\">]+)[\">]" matched "${include}")
    set(header "${CMAKE_MATCH_1}")
    if(matched MATCHES "^<")
      foreach(prefix IN LISTS KEL_GUI_HEADERS)
        if(header MATCHES "^${prefix}" AND own LESS gui_index)
          kel_problem("${file}: includes <${header}>, a GUI header, in the ${own_name} layer")
        endif()
      endforeach()
      continue()
    endif()
    get_filename_component(header_dir "${header}" DIRECTORY)
    if(header_dir STREQUAL "" OR "${file} -> ${header}" IN_LIST KEL_KNOWN_WRONG_WAY)
      continue()
    endif()
    kel_layer_of("${header_dir}" theirs their_name)
    if(theirs EQUAL -1)
      kel_problem("${file}: includes ${header}, whose folder has no layer")
    elseif(theirs GREATER own)
      kel_problem("${file}: includes ${header}: ${own_name} layer up to ${their_name}")
    endif()
  endforeach()
endforeach()

# The GUI-only folders: a class without GUI code is named once, by its first file.
set(named_classes)
foreach(file IN LISTS files)
  get_filename_component(dir "${file}" DIRECTORY)
  if(NOT dir IN_LIST KEL_GUI_ONLY)
    continue()
  endif()
  get_filename_component(stem "${file}" NAME_WLE)
  if("${dir}/${stem}" IN_LIST named_classes)
    continue()
  endif()
  set(gui FALSE)
  foreach(part IN ITEMS "${dir}/${stem}.h" "${dir}/${stem}.cpp")
    if(NOT EXISTS "${root}/${part}")
      continue()
    endif()
    file(STRINGS "${root}/${part}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
    foreach(include IN LISTS includes)
      string(REGEX MATCH "[\"<]([^\">]+)[\">]" matched "${include}")
      set(header "${CMAKE_MATCH_1}")
      get_filename_component(header_dir "${header}" DIRECTORY)
      if(matched MATCHES "^<")
        foreach(prefix IN LISTS KEL_GUI_ONLY_HEADERS)
          if(header MATCHES "^${prefix}")
            set(gui TRUE)
          endif()
        endforeach()
      elseif(header_dir IN_LIST KEL_GUI_ONLY AND NOT header STREQUAL "${dir}/${stem}.h")
        set(gui TRUE)
      endif()
    endforeach()
  endforeach()
  if(NOT gui)
    list(APPEND named_classes "${dir}/${stem}")
    kel_problem("${file}: no GUI code in ${dir}/, which holds GUI code only (headless code goes to views/)")
  endif()
endforeach()

if(problems GREATER 0)
  message(FATAL_ERROR "${problems} include(s) or file(s) against the layers (cmake/KelCheckLayers.cmake)")
endif()
message(STATUS "${checked} files include along the layers")
