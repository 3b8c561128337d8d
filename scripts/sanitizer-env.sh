# The sanitizers' options for the checked build (build-san). Sourced from the
# top folder. Every report ends the program with a failure; reports about code
# that is not ours are suppressed, one library at a time, in
# scripts/sanitizer.supp.
ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:check_initialization_order=1:detect_stack_use_after_return=1"
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
LSAN_OPTIONS="suppressions=$(pwd)/scripts/sanitizer.supp:print_suppressions=0"
export ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
