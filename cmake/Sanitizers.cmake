# Checked builds, kept out of the Release build in build/.
#   TALLYFERN_SANITIZE: AddressSanitizer and UndefinedBehaviorSanitizer on every
#     target; the first report ends the program.
#   TALLYFERN_FUZZ: the libFuzzer targets in tests/fuzz/ (clang only); every
#     target is built with the coverage they steer by.
option(TALLYFERN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TALLYFERN_FUZZ "Build the libFuzzer targets (clang)" OFF)

if(TALLYFERN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

if(TALLYFERN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TALLYFERN_FUZZ needs clang (libFuzzer)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
