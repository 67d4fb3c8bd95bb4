/*
 * Entry point: prepares the standard streams and returns RunCli's exit code for the given
 * arguments.
 */
#include "cli/Cli.h"
#include "cli/CommandLineArguments.h"

int main(int argc, char** argv) {
  const tablesmith::CommandLineArguments arguments(argc, argv);
  tablesmith::PrepareStandardStreams();
  return tablesmith::RunCli(arguments.count(), arguments.values(),
                            tablesmith::ProcessCliEnvironment());
}
