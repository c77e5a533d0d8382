# kelduktape: our own static Duktape, compiled from the duktape-dev package's
# single-file source with the execution time-out check turned on (the shared
# library of the package is built without it).  The configuration header is
# the package's with two options switched; KelDuktapeTimedOut, defined by the
# script host, answers the check from the heap's user data.  The source gets
# a shorter interval between checks.
set(KEL_DUKTAPE_SOURCE_DIR /usr/share/duktape CACHE PATH "folder with duktape.c, duktape.h and duk_config.h")
set(KEL_DUKTAPE_DIR ${CMAKE_BINARY_DIR}/duktape)
foreach(file duktape.c duktape.h duk_config.h)
  if(NOT EXISTS ${KEL_DUKTAPE_SOURCE_DIR}/${file})
    message(FATAL_ERROR "Duktape source ${KEL_DUKTAPE_SOURCE_DIR}/${file} not found (install duktape-dev)")
  endif()
endforeach()
file(READ ${KEL_DUKTAPE_SOURCE_DIR}/duk_config.h KEL_DUK_CONFIG)
set(KEL_DUK_TIMEOUT [=[
#if defined(__cplusplus)
extern "C" {
#endif
int KelDuktapeTimedOut(void *udata);
#if defined(__cplusplus)
}
#endif
#define DUK_USE_EXEC_TIMEOUT_CHECK(udata) KelDuktapeTimedOut((udata))]=])
foreach(option EXEC_TIMEOUT_CHECK INTERRUPT_COUNTER)
  string(FIND "${KEL_DUK_CONFIG}" "#undef DUK_USE_${option}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "duk_config.h has no '#undef DUK_USE_${option}' to switch")
  endif()
endforeach()
string(REPLACE "#undef DUK_USE_EXEC_TIMEOUT_CHECK\n" "${KEL_DUK_TIMEOUT}\n" KEL_DUK_CONFIG "${KEL_DUK_CONFIG}")
string(REPLACE "#undef DUK_USE_INTERRUPT_COUNTER\n" "#define DUK_USE_INTERRUPT_COUNTER\n" KEL_DUK_CONFIG "${KEL_DUK_CONFIG}")
# Written only on change, so a new configure run does not rebuild the engine.
set(KEL_DUK_OLD "")
if(EXISTS ${KEL_DUKTAPE_DIR}/duk_config.h)
  file(READ ${KEL_DUKTAPE_DIR}/duk_config.h KEL_DUK_OLD)
endif()
if(NOT KEL_DUK_OLD STREQUAL KEL_DUK_CONFIG)
  file(WRITE ${KEL_DUKTAPE_DIR}/duk_config.h "${KEL_DUK_CONFIG}")
endif()
configure_file(${KEL_DUKTAPE_SOURCE_DIR}/duktape.h ${KEL_DUKTAPE_DIR}/duktape.h COPYONLY)

# The engine checks the time every 256K instructions; one slow built-in per
# instruction (a large join or sort) would then run for many seconds past
# the deadline.  Every 128 instructions costs one coarse clock read (a few
# nanoseconds) per 128.
file(READ ${KEL_DUKTAPE_SOURCE_DIR}/duktape.c KEL_DUK_SOURCE)
set(KEL_DUK_INTERVAL "#define DUK_HTHREAD_INTCTR_DEFAULT (256L * 1024L)")
string(FIND "${KEL_DUK_SOURCE}" "${KEL_DUK_INTERVAL}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "duktape.c has no '${KEL_DUK_INTERVAL}' to change")
endif()
string(REPLACE "${KEL_DUK_INTERVAL}" "#define DUK_HTHREAD_INTCTR_DEFAULT (128L)" KEL_DUK_SOURCE "${KEL_DUK_SOURCE}")
set(KEL_DUK_OLD "")
if(EXISTS ${KEL_DUKTAPE_DIR}/duktape.c)
  file(READ ${KEL_DUKTAPE_DIR}/duktape.c KEL_DUK_OLD)
endif()
if(NOT KEL_DUK_OLD STREQUAL KEL_DUK_SOURCE)
  file(WRITE ${KEL_DUKTAPE_DIR}/duktape.c "${KEL_DUK_SOURCE}")
endif()
unset(KEL_DUK_SOURCE)
unset(KEL_DUK_OLD)

add_library(kelduktape STATIC ${KEL_DUKTAPE_DIR}/duktape.c)
# The engine is outside code: its own warnings are not ours to fix.
set_source_files_properties(${KEL_DUKTAPE_DIR}/duktape.c PROPERTIES COMPILE_OPTIONS "-w")
target_include_directories(kelduktape BEFORE PUBLIC ${KEL_DUKTAPE_DIR})
target_link_libraries(kelduktape PUBLIC m)
