/*
 * Keeps the arguments as owned UTF-8 strings plus a pointer array into them, so values() can be
 * passed where an argv is expected.
 */
#include "cli/CommandLineArguments.h"

#ifdef _WIN32
#include <windows.h>  // before shellapi.h, which needs its definitions

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

#include "model/PathText.h"
#endif

namespace tablesmith {

CommandLineArguments::CommandLineArguments(int argc, char** argv) {
#ifdef _WIN32
  int wideCount = 0;
  if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &wideCount)) {
    for (int i = 0; i < wideCount; ++i) {
      texts_.push_back(Utf8FromWide(wide[i]));
    }
    LocalFree(wide);
  }
  // If the wide command line cannot be parsed or yields nothing, the narrow argv is used as it
  // came.
  if (texts_.empty()) texts_.assign(argv, argv + argc);
#else
  texts_.assign(argv, argv + argc);
#endif
  // Pointers are taken only after texts_ is complete, because a later push_back could move the
  // strings and leave earlier pointers dangling.
  for (const std::string& text : texts_) pointers_.push_back(text.c_str());
}

void PrepareStandardStreams() {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  SetConsoleOutputCP(CP_UTF8);
#endif
}

}  // namespace tablesmith
