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
#define DUK_USE_EXEC_TIMEOUT_CHECK(udata) KelDuktapeTimedOut((udata))
/* The longest array-like a built-in loops over: 2^20 elements, a quarter of
 * what a script's 64 MB hold as a dense array of 16-byte values; one call
 * over it takes a fraction of a second. */
#define KEL_DUK_MAX_LOOP_LENGTH 1048576UL]=])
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

# Changes to the source: a text that is not found fails the configure
# (a new Duktape release is then looked at by hand).
file(READ ${KEL_DUKTAPE_SOURCE_DIR}/duktape.c KEL_DUK_SOURCE)
function(kel_duk_patch old new)
  string(FIND "${KEL_DUK_SOURCE}" "${old}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "duktape.c has no '${old}' to change")
  endif()
  string(REPLACE "${old}" "${new}" patched "${KEL_DUK_SOURCE}")
  set(KEL_DUK_SOURCE "${patched}" PARENT_SCOPE)
endfunction()

# The engine checks the time every 256K instructions; one slow built-in per
# instruction (a large join or sort) would then run for many seconds past
# the deadline.  Every 128 instructions costs one coarse clock read (a few
# nanoseconds) per 128.
kel_duk_patch("#define DUK_HTHREAD_INTCTR_DEFAULT (256L * 1024L)" "#define DUK_HTHREAD_INTCTR_DEFAULT (128L)")

# A single built-in call runs no instructions, so the check above cannot stop
# it.  The Array built-ins loop over the array's length, which a script sets
# at will (a.length = 4294967295; a.join("") loops four billion times without
# allocating): a length above KEL_DUK_MAX_LOOP_LENGTH is refused, so one
# call stays well below a second.
set(KEL_DUK_LENGTH_CHECK [=[
	if (DUK_UNLIKELY(len > KEL_DUK_MAX_LOOP_LENGTH)) {
		DUK_ERROR_RANGE(thr, "array length above the script limit");
	}
]=])
kel_duk_patch([=[
	len = duk_to_uint32(thr, -1);

	/* -> [ ... ToObject(this) ToUint32(length) ] */
]=] "
	len = duk_to_uint32(thr, -1);
${KEL_DUK_LENGTH_CHECK}
	/* -> [ ... ToObject(this) ToUint32(length) ] */
")
kel_duk_patch([=[
		tmp_len = duk_get_length(thr, i);
		len = (duk_uint32_t) tmp_len;
]=] "
		tmp_len = duk_get_length(thr, i);
		len = (duk_uint32_t) tmp_len;
		if (DUK_UNLIKELY(tmp_len > KEL_DUK_MAX_LOOP_LENGTH)) {
			DUK_ERROR_RANGE(thr, \"array length above the script limit\");
		}
")
# The regular-expression matcher counts its steps to a billion: it asks the
# time-out check every 1024 steps and at every match (a global replace makes
# many short ones).
kel_duk_patch([=[
		re_ctx->steps_count++;
]=] [=[
		re_ctx->steps_count++;
		if (DUK_UNLIKELY((re_ctx->steps_count & 0x3ffU) == 0U && DUK_USE_EXEC_TIMEOUT_CHECK(re_ctx->thr->heap->heap_udata))) {
			DUK_ERROR_RANGE(re_ctx->thr, DUK_STR_REGEXP_EXECUTOR_STEP_LIMIT);
		}
]=])
kel_duk_patch([=[
	re_ctx.steps_limit = DUK_RE_EXECUTE_STEPS_LIMIT;
]=] [=[
	re_ctx.steps_limit = DUK_RE_EXECUTE_STEPS_LIMIT;
	if (DUK_UNLIKELY(DUK_USE_EXEC_TIMEOUT_CHECK(thr->heap->heap_udata))) {
		DUK_ERROR_RANGE(thr, DUK_STR_REGEXP_EXECUTOR_STEP_LIMIT);
	}
]=])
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
