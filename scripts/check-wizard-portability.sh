#!/usr/bin/env bash
# The desktop wizard cannot be built for Windows here (Debian has no Qt 6 for
# MinGW), so this checks its sources instead: no POSIX header or call outside
# the platform layer (Platform.*, DragWindowSetting.*), which keeps one branch
# per system. Everything below src/ui is compiled for Windows for real.
set -euo pipefail
cd "$(dirname "$0")/.."

headers='#\s*include\s*<(unistd|fcntl|dlfcn|pthread|pwd|grp|termios|poll|dirent|syslog|spawn)\.h>|#\s*include\s*<sys/'
calls='\b(fork|vfork|exec[lv]p?e?|waitpid|pipe|dup2|getuid|geteuid|getpwuid|setenv|unsetenv|realpath|readlink|symlink|mkstemp|fsync|flock|fcntl|chmod|umask|kill|usleep|sysconf)\s*\('
found=$(grep -nE "$headers|$calls" src/ui/*.cpp src/ui/*.h src/app/*.cpp |
          grep -vE '^src/ui/(Platform|DragWindowSetting)\.(cpp|h):' || true)
if [ -n "$found" ]; then
  echo "POSIX calls outside the wizard's platform layer (move them into src/ui/Platform.*):" >&2
  echo "$found" >&2
  exit 1
fi
echo "The wizard uses no POSIX call outside its platform layer."
