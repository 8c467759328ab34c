# Options shared by fuzz/run.sh and fuzz/long.sh (sourced).
# Largest input per target: a little above the biggest real file of its kind,
# so mutations stay fast; size limits themselves are unit-tested.
declare -A maxlen=([fuzz_import]=8192 [fuzz_document_identity]=8192 [fuzz_event_log]=4096 [fuzz_app_settings]=512)
# Names and fixed words of each input kind, so mutations stay near the format.
declare -A dict=([fuzz_import]=import [fuzz_document_identity]=import [fuzz_event_log]=event_log
                 [fuzz_app_settings]=app_settings [fuzz_catalog]=catalog)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/../tools/lsan-suppressions.txt:print_suppressions=0}
