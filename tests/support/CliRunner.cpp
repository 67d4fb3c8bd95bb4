/*
 * Starts a program as a child process with its standard output and error sent to files, waits for
 * it, and hands back its exit code and what it printed. On Windows it builds one quoted UTF-16
 * command line and sets the extra environment entries in this process for the child to inherit. It
 * also retries a failed start there. Other systems fork and execve with an argv and an environment
 * prepared before the fork. RunCliProgramIn names the capture files by tag inside the folder,
 * reads them after the run and removes them.
 */
#include "support/CliRunner.h"

#include <cstring>
#include <fstream>
#include <optional>
#include <utility>

#include "model/PathText.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace tablesmith::test {
namespace {

#ifdef _WIN32

// One argument in the quoting that the C runtime's command-line parser undoes:
// backslashes are literal except before a quote, where they are doubled.
std::wstring QuotedArgument(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Before any other character the counted backslashes pass through unchanged.
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

HANDLE CreateCaptureFile(const std::filesystem::path& file) {
  // The handle is inheritable because CreateProcessW is called with handle inheritance on.
  // CREATE_ALWAYS empties a file left from an earlier try.
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Sets the NAME=VALUE entries in this process for the child to inherit, and
// puts the earlier values back when it goes.
class InheritedEnvironment {
 public:
  explicit InheritedEnvironment(const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
      const auto equals = entry.find('=');
      const std::wstring name = PathFromUtf8(entry.substr(0, equals)).wstring();
      std::wstring old(32767, L'\0');  // the longest value Windows allows
      const DWORD length = GetEnvironmentVariableW(name.c_str(), old.data(), 32767);
      // GetEnvironmentVariableW gives 0 for a variable that is not set. That is kept as nullopt so
      // the destructor deletes the variable rather than leaving an empty value.
      old.resize(length);
      saved_.push_back({name, length ? std::optional<std::wstring>(old) : std::nullopt});
      SetEnvironmentVariableW(name.c_str(), PathFromUtf8(entry.substr(equals + 1)).c_str());
    }
  }
  ~InheritedEnvironment() {
    for (const auto& [name, value] : saved_) {
      // A null value deletes the variable.
      SetEnvironmentVariableW(name.c_str(), value ? value->c_str() : nullptr);
    }
  }

 private:
  std::vector<std::pair<std::wstring, std::optional<std::wstring>>> saved_;
};

// Starts the program once; returns false, with Windows' error code, when it
// could not be started.
bool StartOnce(const std::filesystem::path& program, std::wstring commandLine,
               const std::filesystem::path& folder, const std::filesystem::path& outFile,
               const std::filesystem::path& errFile, PROCESS_INFORMATION& process, DWORD& error) {
  // The capture files are opened again, and so emptied, on every try.
  HANDLE out = CreateCaptureFile(outFile);
  HANDLE err = CreateCaptureFile(errFile);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  // The child gets no standard input.
  startup.hStdInput = INVALID_HANDLE_VALUE;
  startup.hStdOutput = out;
  startup.hStdError = err;
  // A null environment makes the child inherit this process's, including the entries
  // InheritedEnvironment set. commandLine is a copy because CreateProcessW may write into its
  // buffer.
  const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                      0, nullptr, folder.c_str(), &startup, &process);
  error = started ? 0 : GetLastError();
  // The child holds its own inherited copies, so this process closes its handles whether or not
  // the start worked.
  if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
  if (err != INVALID_HANDLE_VALUE) CloseHandle(err);
  return started;
}

int Run(const std::filesystem::path& program, const std::vector<std::string>& args,
        const std::vector<std::string>& environment, const std::filesystem::path& folder,
        const std::filesystem::path& outFile, const std::filesystem::path& errFile) {
  // It lives until Run returns, so the entries stay set while the child starts and are restored
  // afterwards.
  const InheritedEnvironment inherited(environment);
  // The program path is also argument zero of the command line.
  std::wstring commandLine = QuotedArgument(program.wstring());
  for (const std::string& arg : args) {
    commandLine += L" " + QuotedArgument(PathFromUtf8(arg).wstring());  // UTF-8 to UTF-16
  }
  // A busy Wine server now and then refuses a start that succeeds a moment
  // later; a few tries keep that from failing a test that is not about it.
  PROCESS_INFORMATION process{};
  DWORD error = 0;
  bool started = false;
  for (int attempt = 0; attempt < 5 && !started; ++attempt) {
    if (attempt > 0) Sleep(200);
    started = StartOnce(program, commandLine, folder, outFile, errFile, process, error);
  }
  if (!started) {
    // The reason goes into the error file, so a test reading it shows why nothing ran.
    std::ofstream(errFile, std::ios::binary)
        << "the test could not start " << program.string() << ": Windows error " << error << "\n";
    return -1;
  }
  // Waits with no time limit.
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return static_cast<int>(code);
}

#else

int Run(const std::filesystem::path& program, const std::vector<std::string>& args,
        const std::vector<std::string>& environment, const std::filesystem::path& folder,
        const std::filesystem::path& outPath, const std::filesystem::path& errPath) {
  // Copies are needed because execve takes char*, not const char*.
  std::vector<std::string> entries(environment);
  std::vector<char*> envp;
  for (std::string& entry : entries) envp.push_back(entry.data());
  for (char** inherited = environ; *inherited; ++inherited) {
    const char* equals = std::strchr(*inherited, '=');
    // nameLength counts the '=', so an entry FOO=1 replaces an inherited FOO=x but not FOOBAR=x. A
    // variable without '=' is compared in full.
    const std::size_t nameLength = equals ? equals - *inherited + 1 : std::strlen(*inherited);
    bool replaced = false;
    for (const std::string& entry : environment) {
      replaced = replaced || entry.compare(0, nameLength, *inherited, nameLength) == 0;
    }
    if (!replaced) envp.push_back(*inherited);
  }
  envp.push_back(nullptr);
  std::vector<char*> argv;
  std::string programText = program.string();
  argv.push_back(programText.data());
  std::vector<std::string> copies(args);
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const std::string outFile = outPath.string();
  const std::string errFile = errPath.string();
  // argv and envp are built before the fork, so the child only opens files, changes folder,
  // redirects and execs.
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // 127 is the exit code when the child could not set itself up or exec. _exit skips the exit
    // handlers and stdio buffers the child copied from this process.
    if (out < 0 || err < 0 || chdir(folder.c_str()) != 0) _exit(127);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  // A child ended by a signal gives -1, as the CliResult exit field describes.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#endif

}  // namespace

CliResult RunCliProgram(const std::string& program, const TempDir& dir,
                        const std::vector<std::string>& args,
                        const std::vector<std::string>& environment) {
  return RunCliProgramIn(program, dir.path(), args, environment);
}

CliResult RunCliProgramIn(const std::string& program, const std::filesystem::path& folder,
                          const std::vector<std::string>& args,
                          const std::vector<std::string>& environment, const std::string& tag) {
  // Different tags keep runs in the same folder from sharing capture files.
  const std::filesystem::path outFile = folder / (tag + "-out.txt");
  const std::filesystem::path errFile = folder / (tag + "-err.txt");
  CliResult result;
  result.exit = Run(PathFromUtf8(program), args, environment, folder, outFile, errFile);
  result.out = ReadBytes(outFile);
  result.err = ReadBytes(errFile);
  // They are removed so the folder holds only what the program itself wrote.
  std::filesystem::remove(outFile);
  std::filesystem::remove(errFile);
  return result;
}

}  // namespace tablesmith::test
