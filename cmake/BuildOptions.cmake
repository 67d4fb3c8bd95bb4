# What every target of the project is built with: the C++ standard, the
# warnings and, in the sanitize preset, the sanitizers. Each target links
# tablesmith_build_options PRIVATE, so nothing of it reaches the libraries of
# other projects that the build compiles (SQLite, GoogleTest on Windows).
add_library(tablesmith_build_options INTERFACE)
target_compile_features(tablesmith_build_options INTERFACE cxx_std_20)
if(MSVC)
  # MSVC reads sources as UTF-8 only when told.
  target_compile_options(tablesmith_build_options INTERFACE /W4 /utf-8)
else()
  target_compile_options(tablesmith_build_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion)
endif()
if(TABLESMITH_SANITIZE)
  # Any finding stops the program, so that a test that meets one fails.
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(tablesmith_build_options INTERFACE ${sanitizers})
  target_link_options(tablesmith_build_options INTERFACE ${sanitizers})
  # Linked at a fixed address: the instrumented programs hold close to a
  # million relocations, which every start applied (a third of a start of
  # tablesmith-cli, which the tests start hundreds of times).
  if(NOT WIN32)
    target_link_options(tablesmith_build_options INTERFACE -no-pie)
  endif()
endif()

# The version of project() as C++ constants: build/generated/Version.h.
set(TABLESMITH_GENERATED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/Version.h.in ${TABLESMITH_GENERATED_INCLUDE_DIR}/Version.h
  @ONLY)
