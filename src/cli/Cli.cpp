/*
 * Parses the tablesmith-cli command line with CLI11 and runs one handler per command. Every
 * command binds its options into one shared Options struct. After parsing, file names are resolved
 * against the environment's working folder and the matching handler runs. Handlers report usage
 * and input problems by throwing UsageError. RunCli turns that, a DataError or a FieldStoreError
 * into one line on the error stream and an exit code. Settings are layered as defaults, then a
 * settings file, then --set, then --output. Fields come from the field store or, with
 * --from-output, from an output folder's run record.
 */
#include "cli/Cli.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "Version.h"
#include "check/CheckProject.h"
#include "cli/CheckCommand.h"
#include "cli/CliEnvironment.h"
#include "cli/DataCommands.h"
#include "cli/ExitCodes.h"
#include "cli/PlayCommand.h"
#include "cli/RegenerationOutput.h"
#include "cli/SettingsCommands.h"
#include "cli/SettingsInput.h"
#include "data/DataError.h"
#include "data/DataFieldChange.h"
#include "data/DataMigration.h"
#include "data/DefinitionsFile.h"
#include "data/InitialRecords.h"
#include "data/RecordsCsvMigration.h"
#include "model/FieldOptions.h"
#include "model/FieldStore.h"
#include "model/InputText.h"
#include "model/NearestName.h"
#include "model/PathText.h"
#include "model/SettingsFile.h"
#include "model/Utf8.h"
#include "regen/RunRecord.h"
#include "run/GenerateProject.h"
#include "run/IncompleteRunMessage.h"
#include "run/PreparedRun.h"
#include "run/RunFindings.h"
#include "run/ThemeMedia.h"

namespace tablesmith {
namespace {

// A usage or input error: reported in one line, nothing written, exit 2.
struct UsageError {
  std::string message;
};

// Shared by all commands: each subcommand binds its options to these members, so a member holds a
// parsed value only for the command that was run. Otherwise it keeps the default shown here.
struct Options {
  std::string store = kDefaultStoreFile;  // as typed, for messages
  std::string storeFile;                  // the store found in the working folder
  bool storeGiven = false;                // --store was on the command line
  std::string settingsFile;
  // Filled by --set NAME=VALUE for generate, check and settings, and by the positional words of
  // `settings set` (NAME=VALUE) and `settings unset` (NAME).
  std::vector<std::string> assignments;
  std::string output;
  std::string checkFiles;  // check --files DIR
  // "table" is the default for `fields list`. check's --format only shows "text" as a help
  // default, and its printing treats anything but "json" as text, so this default still prints
  // text there.
  std::string format = "table";
  // The positional ID of `fields change` and `fields delete`; ParseId turns it into a number.
  std::string id;
  std::string description;
  std::string name;
  std::string type;
  std::string decimals;  // fields add/change --decimals N|none
  std::string records;   // generate --records
  std::string file;      // fields import FILE, records export DATAFILE
  std::string importFormat;
  bool replace = false;
  bool force = false;
  bool describe = false;
  bool dryRun = false;
  bool diff = false;
  // Empty when --on-conflict was not given. Generate then leaves RunOptions' onConflict unset and
  // does not ask the person.
  std::string onConflict;
  std::string fromOutput;
  std::string fromFields;  // records migrate --from-fields
  int fromList = 0;        // records migrate/export --from-list N; 0: the list that reads the file
  bool lossy = false;      // records migrate --lossy
  std::vector<std::string> defaults;                    // records migrate --default NAME=VALUE
  // "refuse" is the default, so a fields change over an existing data file stops generate until
  // the user picks migrate or keep.
  std::string onDataChange = "refuse";                  // generate --on-data-change
  std::string defaultSettingsFile = kSettingsFileName;  // in the working folder
};

// Takes every file and folder name of the command line from the working
// folder, so that the process's current folder is never changed.
void FindInWorkingFolder(Options& options, PlayOptions& play, const CliEnvironment& environment) {
  // options.store itself stays as typed for messages; only its resolved copy goes into storeFile.
  options.storeFile = InWorkingFolder(environment, options.store);
  // Each name is overwritten in place, so after this call the handlers see only resolved paths.
  for (std::string* name :
       {&options.settingsFile, &options.output, &options.checkFiles, &options.records,
        &options.file, &options.fromOutput, &options.fromFields, &options.defaultSettingsFile,
        &play.folder, &play.script, &play.dataDir, &play.json}) {
    *name = InWorkingFolder(environment, *name);
  }
}

template <typename T>
bool Contains(const std::vector<T>& values, const T& value) {
  // A linear search; the lists it is used on are the file names of one run and the IDs of one
  // store change.
  return std::find(values.begin(), values.end(), value) != values.end();
}

// Notes the line count of each generated file; the lines are printed once
// the run knows which files reached the disk.
class ProgressPrinter : public RunObserver {
 public:
  // askPerson is true only for --on-conflict ask; in, err and askPerson are used only by
  // ChooseConflictPolicy.
  ProgressPrinter(std::istream& in, std::ostream& err, bool askPerson)
      : in_(in), err_(err), askPerson_(askPerson) {}
  // Only records the file; nothing is printed until Print, which Generate calls after ApplyRun has
  // reported which files reached the disk.
  void FileStarted(const std::string& fileName, std::size_t lineCount) override {
    files_.emplace_back(fileName, lineCount);
  }
  // One line per generated file on the error stream, so that the final
  // message alone goes to standard output; a file that was not written says so.
  void Print(const RunReport& report, std::ostream& err) const {
    for (const auto& [name, lines] : files_) {
      // A file counts as written when the report lists it either among filesWritten or among the
      // newly created files.
      const bool written =
          Contains(report.filesWritten, name) || Contains(report.counts.newFiles, name);
      err << "Writing " << name << " (" << lines << " lines)" << (written ? "" : ": failed")
          << '\n';
    }
  }
  // Without --on-conflict the run is refused when it would change an edited
  // file; with --on-conflict ask the person at the terminal chooses.
  std::optional<ConflictPolicy> ChooseConflictPolicy(const RegenerationPlan& plan) override {
    if (askPerson_) return AskForPolicy(plan, in_, err_);
    return RunObserver::ChooseConflictPolicy(plan);
  }

 private:
  std::istream& in_;
  std::ostream& err_;
  bool askPerson_;
  // Kept in the order FileStarted was called, which is the order Print lists the files in.
  std::vector<std::pair<std::string, std::size_t>> files_;
};

// The settings: the --settings file, else the working folder's settings file
// when there is one (the file the wizard keeps), then --set and --output.
// The settings file a command reads: --settings, else the working folder's
// when there is one; empty for none.
std::filesystem::path SettingsFileOf(const Options& options) {
  // An explicit --settings is returned as given, whether or not the file exists; only the default
  // file is checked with NameIsTaken.
  std::filesystem::path file = PathFromUtf8(options.settingsFile);
  const std::filesystem::path fallback = PathFromUtf8(options.defaultSettingsFile);
  if (file.empty() && NameIsTaken(fallback)) file = fallback;
  return file;
}

// The initial records: --records, else the file that the settings file keeps
// for its project folder (as the wizard names it), relative to that folder.
// What gets a records CSV written for earlier fields through.
// Only a file whose rows no longer fit the fields gets it.
std::string RecordsCsvAdvice(const std::string& error, const std::string& file) {
  // Only an error that contains ": row " gets the hint. For example, "init.csv: row 3: …" gains
  // the migrate-csv command, and any other error gets "", so callers can append the result without
  // testing it.
  if (error.find(": row ") == std::string::npos) return "";
  return " (`tablesmith-cli records migrate-csv " + file + "` rewrites it for the fields)";
}

std::string InitialRecordsFile(const Options& options) {
  // With --from-output and no --records, the empty --records value is returned. A re-run from a
  // run record therefore never reads the settings file's initial records.
  if (!options.records.empty() || !options.fromOutput.empty()) return options.records;
  const std::filesystem::path file = SettingsFileOf(options);
  if (file.empty()) return {};
  ProjectSettings ignored;
  ProjectFileEntries entries;
  ReadSettingsFile(file, ignored, &entries);  // its problems were reported with the settings
  if (entries.initialRecords.empty()) return {};
  // A relative entry is taken from the settings file's folder: settings in proj/ naming
  // data/init.csv give proj/data/init.csv. An absolute entry replaces the folder, as
  // std::filesystem's / operator does.
  return PathToUtf8(file.parent_path() / PathFromUtf8(entries.initialRecords));
}

ProjectSettings ReadSettings(const Options& options, bool outputGiven,
                             const CliEnvironment& environment) {
  // Each later layer overrides the earlier ones: defaults, then the settings file, then --set in
  // command-line order, then --output.
  ProjectSettings settings = DefaultSettings(environment);
  const std::filesystem::path file = SettingsFileOf(options);
  if (!file.empty()) {
    const auto problems = ReadSettingsFile(file, settings);
    // Only the first problem of the file is reported.
    if (!problems.empty()) throw UsageError{problems.front()};
  }
  if (auto error = ApplyAssignments(options.assignments, settings)) throw UsageError{*error};
  // outputGiven comes from the --output option's count, so an empty --output "" still reaches
  // AssignByName and is judged there.
  if (outputGiven) {
    if (auto error = AssignByName(settings, "OUTPUTFOLDER", options.output)) {
      throw UsageError{"--output: " + *error};
    }
  }
  return settings;
}

std::int32_t ParseId(const std::string& text) {
  std::int32_t id = 0;
  // std::from_chars accepts no leading spaces or "+", and the end test rejects trailing text. For
  // example, "12a" and " 7" fail, a value above the int32 maximum fails as out of range, "0" and
  // "-3" parse but fail id < 1, and "7" passes.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (error != std::errc{} || end != text.data() + text.size() || id < 1) {
    throw UsageError{"ID " + QuotedExcerpt(text) +
                     " is not a definition number (a whole number from 1 to " +
                     std::to_string(std::numeric_limits<std::int32_t>::max()) + ")"};
  }
  return id;
}

void CheckField(const FieldDefinition& field) {
  // The definition itself is checked before its options, so a definition that is wrong in both
  // ways is told its basic error first.
  if (auto error = CheckFieldDefinition(field)) throw UsageError{*error};
  if (auto problem = OptionsProblem(field)) {
    throw UsageError{*problem +
                     "; --decimals N is for a Float field only (--decimals none "
                     "clears it)"};
  }
}

// --decimals: a number of the option's range, or "none" for off.
std::optional<std::int32_t> ParseDecimals(const std::string& text) {
  // "none" yields std::nullopt, which callers store in DECIMALS to clear it.
  if (text == "none") return std::nullopt;
  const std::optional<std::int32_t> value = OptionValueFromText(text);
  // The range comes from kDecimalsOption, so the bounds in this message follow that option and not
  // the help text.
  if (!value || *value < kDecimalsOption.least || *value > kDecimalsOption.most) {
    throw UsageError{"--decimals " + QuotedExcerpt(text) + " is not a number from " +
                     std::to_string(kDecimalsOption.least) + " to " +
                     std::to_string(kDecimalsOption.most) + " or none"};
  }
  return value;
}

// An empty --store names no file at all: refused before anything is opened.
FieldStore OpenStore(const Options& options, FieldStore::Access access) {
  const std::string& typed = options.store;
  // An empty name is refused before ProblemWithText or the store see it.
  if (typed.empty()) throw UsageError{"--store \"\" names no file; give the store file's name"};
  if (auto problem = ProblemWithText(typed)) {
    throw UsageError{"--store " + QuotedExcerpt(typed) + " " + *problem};
  }
  // The store opens the resolved path; options.store is used only in the messages above.
  return FieldStore(PathFromUtf8(options.storeFile), access);
}

// Only `fields add` and `fields import` make a new store; the other commands
// refuse a store file that is not there, so that a slip in its name is not
// taken for a store without fields.
void RequireStoreFile(const Options& options) {
  std::error_code error;
  // An error while probing the file lets the call go on, as if the file were there, rather than
  // refusing with "no such file".
  if (std::filesystem::exists(PathFromUtf8(options.storeFile), error) || error) return;
  throw UsageError{(options.storeGiven
                        ? "--store " + QuotedExcerpt(options.store) + ": no such file"
                        : "no field store " + QuotedExcerpt(options.store) +
                              " in this folder (give it with --store)") +
                   "; `fields add` or `fields import` makes a new store"};
}

// Reading commands neither create nor change the store. A store named with
// --store must be there; the default store may be missing, and then the
// project simply has no fields yet.
FieldList ReadAllFields(const Options& options) {
  if (options.storeGiven) RequireStoreFile(options);
  return OpenStore(options, FieldStore::Access::ReadOnly).All();
}

// The settings and fields of a run: from the store and settings as usual, or
// with --from-output from the run record of an output folder.
std::pair<ProjectSettings, FieldList> ReadRunInput(const Options& options, bool outputGiven,
                                                   const CliEnvironment& environment) {
  if (options.fromOutput.empty()) {
    ProjectSettings settings = ReadSettings(options, outputGiven, environment);
    // Only settings read from a file or --set are resolved here. With --from-output the folder
    // comes from options that FindInWorkingFolder has already resolved.
    settings.OUTPUTFOLDER = TypedFolderIn(environment, settings.OUTPUTFOLDER);
    return {settings, ReadAllFields(options)};
  }
  StoredRecord stored = ReadRunRecord(PathFromUtf8(options.fromOutput));
  // A run record that exists but cannot be used reports its own problem; a folder without a record
  // gets the message below.
  if (stored.problem) throw UsageError{*stored.problem};
  if (!stored.record) {
    throw UsageError{"--from-output: " + options.fromOutput + " holds no run record (" +
                     PathToUtf8(RunRecordPath(PathFromUtf8(options.fromOutput))) + ")"};
  }
  ProjectSettings settings = stored.record->settings;
  if (auto error = ApplyAssignments(options.assignments, settings)) throw UsageError{*error};
  // With --output the re-run writes elsewhere; without it the run writes back into the folder it
  // was read from.
  const std::string folder = outputGiven ? options.output : options.fromOutput;
  if (auto error = AssignByName(settings, "OUTPUTFOLDER", folder)) throw UsageError{*error};
  return {settings, stored.record->fields};
}

// A data file whose fields changed, and what generate does about it: the
// converted bytes are computed before the run, so that a value that does not
// convert stops it before anything is written; the run writes them under its
// lock, so that the program and its data change together.
struct DataChangeStep {
  DataFieldChange change;
  std::optional<Migration> migration;  // with --on-data-change migrate
  // What ApplyRun does with the data file; Generate hands it on through prepared.input.dataFile.
  DataFileDecision decision;
};

// Nothing to do when the run found no data file of other fields (see
// PreparedRun::dataChange). Throws UsageError
// when the change refuses the run; each refusal names the command that gets
// through it.
std::optional<DataChangeStep> PrepareDataChange(const Options& options,
                                                const ProjectSettings& settings,
                                                const FieldList& fields,
                                                std::optional<DataFieldChange> change) {
  // Without a change there is nothing to decide, and the caller leaves the run's dataFile as
  // PrepareRun set it.
  if (!change) return std::nullopt;
  const std::string described = DescribeDataFieldChange(*change);
  // With --dry-run or --diff none of the refusals below apply, so the plan can still be printed.
  const bool looking = options.dryRun || options.diff;
  const std::string file = PathToUtf8(change->file);
  const std::string again = "Nothing was written. Run again with ";
  // The refusals are tested in order: ambiguous file, then an unreadable file that is not
  // ambiguous, then the default refuse policy. For the first two only keep gets past, and migrate
  // is refused too.
  if (change->ambiguousWithList != 0 && options.onDataChange != "keep" && !looking) {
    const std::string list = std::to_string(change->ambiguousWithList);
    throw UsageError{described + "\n" + again +
                     "--on-data-change keep if it holds the fields of this run, or with "
                     "--on-data-change migrate --from-list " +
                     list + " to convert it from field list " + list + "."};
  }
  if (change->unreadable && change->ambiguousWithList == 0 && options.onDataChange != "keep" &&
      !looking) {
    throw UsageError{described + "\n" + again +
                     "--on-data-change keep to leave the file as it is (the new program cannot "
                     "read it), or with --on-data-change migrate --from-list N to convert it "
                     "from a recorded field list (`records history --from-output " +
                     settings.OUTPUTFOLDER + "` lists them)."};
  }
  // This is reached with the default policy, or with migrate or keep once the cases above have
  // passed.
  if (options.onDataChange == "refuse" && !looking) {
    throw UsageError{described + "\n" + again +
                     "--on-data-change migrate to convert its records (the old file is kept as " +
                     change->relativePath +
                     ".bak) or --on-data-change keep to leave it as it is.\n" + kDeviceCopiesNote};
  }
  DataChangeStep step{std::move(*change), std::nullopt, {}};
  step.decision.relativePath = step.change.relativePath;
  step.decision.oldBytes = step.change.oldBytes;
  // Kept after a question only the user could answer: it holds this run's fields.
  step.decision.holdsRunFields = step.change.ambiguousWithList != 0;
  // An unreadable file gets no migration even under migrate. Its decision then carries only
  // oldBytes, and ReportDataChange later says the file was kept, unless holdsRunFields is set.
  if (options.onDataChange == "migrate" && !step.change.unreadable) {
    MigrationOptions migration;
    migration.lossy = options.lossy;
    try {
      step.migration =
          MigrateRecords(step.change.oldBytes, step.change.recordedFields, fields, migration);
    } catch (const DataError& error) {
      throw UsageError{
          file + ": " + error.what() + "\n" + again +
          "--on-data-change migrate --lossy to write the nearest value for each value that "
          "does not convert (each is listed), or with --on-data-change keep."};
    }
    // The converted bytes are what the run writes, and holdsRunFields tells ReportDataChange
    // nothing more needs saying about a kept file.
    step.decision.newBytes = step.migration->bytes;
    step.decision.holdsRunFields = true;
  }
  return step;
}

// After the run: what became of the data file.
void ReportDataChange(const DataChangeStep& step, const RunReport& report,
                      const std::string& outputFolder, std::ostream& err) {
  const std::string file = PathToUtf8(step.change.file);
  if (!step.migration) {
    // A file kept because the user said it holds this run's fields needs no warning.
    if (step.decision.holdsRunFields) return;
    err << "tablesmith-cli: " << DescribeDataFieldChange(step.change)
        << "\nThe data file was kept as it is; the new program cannot read it until it is "
           "converted with `records migrate "
        << file << " --from-output " << outputFolder << "`.\n";
    return;
  }
  if (!report.dataBackup) return;  // the failure is among the run's
  err << DescribeMigration(file, *step.migration, PathToUtf8(*report.dataBackup))
      << kDeviceCopiesNote << '\n';
}

int Generate(const Options& options, bool outputGiven, const CliEnvironment& environment) {
  std::ostream& out = environment.out;
  std::ostream& err = environment.err;
  const auto [settings, fields] = ReadRunInput(options, outputGiven, environment);
  std::vector<ExtraOutput> extras;
  if (const std::string records = InitialRecordsFile(options); !records.empty()) {
    std::vector<std::string> warnings;
    try {
      // Warnings are collected and printed below. A DataError is rethrown with the migrate-csv
      // hint added, and RunCli turns it into exit code kExitUsage.
      extras.push_back(InitialRecordsOutput(records, settings, fields, warnings));
    } catch (const DataError& error) {
      throw DataError(error.what() + RecordsCsvAdvice(error.what(), records));
    }
    for (const std::string& warning : warnings) {
      err << "warning: " << kInitialRecordsHeading << warning << '\n';
    }
  }
  // fromList travels into PrepareRun, which uses it when it looks for a data file of other fields.
  PreparedRun prepared = PrepareRun({settings, fields, std::move(extras), options.fromList},
                                    RunEnvironmentOf(environment));
  // Checked first: warnings are told and the run goes on; errors stop it
  // before anything is written, unless --force asks for the files anyway.
  // Output names that cannot be written stop it even then.
  // Inputs that cannot be represented at all are refused before the check,
  // one line each, whatever --force says.
  const RunFindings& check = prepared.findings;
  // Returns before the findings are printed, so the user sees only the inputs that cannot be
  // represented.
  if (!check.inputProblems.empty()) {
    for (const auto& problem : check.inputProblems) err << "tablesmith-cli: " << problem << '\n';
    return kExitUsage;
  }
  err << FormatFindingsText(check.findings);
  // Unwritable output names stop the run even with --force; other errors stop it only without
  // --force.
  const bool unwritable = check.Unwritable();
  if (unwritable || (HasErrors(check.findings) && !options.force)) {
    err << "tablesmith-cli: nothing was written; fix the errors above"
        << (unwritable ? "" : ", or give --force to write the project as it is") << "\n";
    return kExitUsage;
  }
  const std::optional<DataChangeStep> dataChange =
      PrepareDataChange(options, settings, fields, prepared.dataChange);
  // The decision is attached only when a change was found.
  if (dataChange) prepared.input.dataFile = dataChange->decision;
  // --diff without --dry-run prints the plan and then goes on to the real run below; only
  // --dry-run stops after printing.
  if (options.dryRun || options.diff) {
    if (dataChange)
      err << "tablesmith-cli: " << DescribeDataFieldChange(dataChange->change) << '\n';
    for (const auto& reason : prepared.refusals) err << "tablesmith-cli: " << reason << '\n';
    // Refusals are told first, and a refused plan returns kExitUsage before any plan is printed.
    if (prepared.Refused()) return kExitUsage;
    if (prepared.previousRunInterrupted) {
      err << "tablesmith-cli: " << InterruptedRunNotice(settings.OUTPUTFOLDER) << '\n';
    }
    for (const auto& failure : prepared.failures) err << "tablesmith-cli: " << failure << '\n';
    for (const auto& failure : prepared.plan.failures) {
      err << "tablesmith-cli: " << failure << '\n';
    }
    if (prepared.plan.recordProblem) {
      err << "tablesmith-cli: " << *prepared.plan.recordProblem << '\n';
    }
    PrintPlan(prepared.plan, options.diff, out);
    if (options.dryRun) return kExitDone;
  }
  RunOptions runOptions;
  // CLI::IsMember has already limited the text to ask, keep, overwrite or merge. "ask" also sets
  // the policy here, besides making ProgressPrinter ask the person.
  if (!options.onConflict.empty()) runOptions.onConflict = *ParseConflictPolicy(options.onConflict);
  ProgressPrinter progress(environment.in, err, options.onConflict == "ask");
  const RunReport report = ApplyRun(std::move(prepared), &progress, runOptions);
  if (report.outcome == RunReport::Outcome::Refused) {
    for (const auto& reason : report.failures) err << "tablesmith-cli: " << reason << '\n';
    // The rerun hint is left out under merge, since the user already chose a policy.
    if (report.plan.NeedsDecision() && options.onConflict != "merge") {
      err << "tablesmith-cli: nothing was written. Run again with --on-conflict keep, overwrite "
             "or merge (see the changes with --dry-run --diff).\n";
    }
    return kExitUsage;
  }
  if (report.previousRunInterrupted) {
    err << "tablesmith-cli: " << InterruptedRunNotice(settings.OUTPUTFOLDER) << '\n';
  }
  // File lines are printed only for a run that was not refused, and only after the data-file
  // report's inputs are known.
  progress.Print(report, err);
  if (dataChange) ReportDataChange(*dataChange, report, settings.OUTPUTFOLDER, err);
  // Only the final message goes to standard output; the summary and everything else go to the
  // error stream.
  out << report.message << '\n';
  err << report.summary << '\n';
  // kExitDone only when the run finished and left nothing needing attention; any other completed
  // run returns kExitNotWritten.
  const bool clean = report.outcome == RunReport::Outcome::Done && report.attention.empty();
  return clean ? kExitDone : kExitNotWritten;
}

// Prints the check's findings in the chosen format and returns the exit code.
int PrintCheckFindings(const Options& options, const Findings& findings, std::ostream& out) {
  out << (options.format == "json" ? FormatFindingsJson(findings) : FormatCheckText(findings));
  // Warnings alone still exit with kExitDone; any error gives kExitUsage, for both text and JSON
  // output.
  return HasErrors(findings) ? kExitUsage : kExitDone;
}

int Check(const Options& options, const CliEnvironment& environment) {
  std::ostream& out = environment.out;
  // With --files neither the settings nor the store are read; only the files on disk are checked.
  if (!options.checkFiles.empty()) {
    return PrintCheckFindings(options, CheckOutputFiles(PathFromUtf8(options.checkFiles)), out);
  }
  ProjectSettings settings = ReadSettings(options, false, environment);
  settings.OUTPUTFOLDER = TypedFolderIn(environment, settings.OUTPUTFOLDER);
  const FieldList fields = ReadAllFields(options);
  // What generate refuses before its check is all that check reports then.
  Findings findings = CheckFromCli(settings, fields, RunEnvironmentOf(environment)).findings;
  // The initial records that generate would read, judged as generate judges them.
  if (const std::string records = InitialRecordsFile(options); !records.empty()) {
    // The same judgement generate makes on the initial records, but collected as findings instead
    // of stopping with a DataError.
    const InitialRecordsCheck judged = CheckInitialRecords(PathFromUtf8(records), settings, fields);
    if (judged.error) {
      findings.push_back(ProjectFinding(
          Severity::Error,
          kInitialRecordsHeading + *judged.error + RecordsCsvAdvice(*judged.error, records)));
    }
    for (const std::string& warning : judged.warnings) {
      findings.push_back(ProjectFinding(Severity::Warning, kInitialRecordsHeading + warning));
    }
  }
  return PrintCheckFindings(options, findings, out);
}

int Migrate(const Options& options, std::ostream& out, std::ostream& err) {
  // Exactly one of the two must be given: both missing and both present are refused alike.
  if (options.fromOutput.empty() == options.fromFields.empty()) {
    throw UsageError{
        "records migrate needs the fields the data file was written for: give --from-output DIR "
        "(the output folder of the program that wrote it) or --from-fields FILE"};
  }
  const FieldList oldFields =
      options.fromOutput.empty()
          ? ReadFieldsFile(PathFromUtf8(options.fromFields))
          : FieldsFromHistory(options.file, options.fromOutput, options.fromList, out);
  MigrationOptions migration;
  migration.lossy = options.lossy;
  for (const std::string& assignment : options.defaults) {
    // The split is at the first "=". For example, "a=b=c" gives the name a and the value "b=c",
    // "a=" gives an empty value, and "=5" and "abc" are refused.
    const std::size_t equals = assignment.find('=');
    if (equals == std::string::npos || equals == 0) {
      throw UsageError{"--default " + QuotedExcerpt(assignment) +
                       " is not NAME=VALUE (the FIELDNAME of an added field, then its value)"};
    }
    migration.defaults.emplace_back(assignment.substr(0, equals), assignment.substr(equals + 1));
  }
  // The new fields are always the store's; a migration that fails reports on the error stream and
  // returns kExitNotWritten instead of throwing.
  if (auto error =
          MigrateDataFile(options.file, oldFields, ReadAllFields(options), migration, out)) {
    err << "tablesmith-cli: " << *error << '\n';
    return kExitNotWritten;
  }
  return kExitDone;
}

int ListFields(const Options& options, std::ostream& out) {
  const FieldList fields = ReadAllFields(options);
  // Any value but "csv" or "json", including the default "table", prints the table.
  if (options.format == "csv")
    out << FormatFieldsCsv(fields);
  else if (options.format == "json")
    out << FormatFieldsJson(fields);
  else
    out << FormatFieldsTable(fields);
  return kExitDone;
}

// The check's findings about the definitions just stored, told as warnings:
// the store keeps them, and a name that will not compile is seen at once
// rather than at the next generate. The settings are the folder's; when they
// cannot be read, the defaults (check and generate report the file).
void WarnAboutStored(const Options& options, const CliEnvironment& environment,
                     const std::vector<std::int32_t>& ids) {
  // Settings that cannot be read fall back to the defaults silently here; the UsageError is
  // dropped on purpose, as the comment above explains.
  ProjectSettings settings = DefaultSettings(environment);
  try {
    settings = ReadSettings(options, false, environment);
  } catch (const UsageError&) {
  }
  // The whole project is checked so that clashes with other fields are found, but only findings
  // about the given IDs are printed.
  const FieldList fields = OpenStore(options, FieldStore::Access::ReadOnly).All();
  for (const Finding& finding : CheckProject(
           settings, fields, LoadThemes(environment.mediaFolder, OwnThemesOf(environment)))) {
    // Findings that name no field, such as findings about settings alone, are skipped.
    if (finding.field && Contains(ids, *finding.field)) {
      environment.err << "warning: " << finding.message << '\n';
    }
  }
}

int AddField(const Options& options, const CLI::App& command, const CliEnvironment& environment) {
  std::ostream& out = environment.out;
  // ID 0 is a placeholder; the store assigns the real ID on Insert.
  FieldDefinition field{0, options.description, options.name, options.type};
  // command.count tells whether the option was typed at all, so an absent --decimals keeps the
  // definition's default.
  if (command.count("--decimals")) field.DECIMALS = ParseDecimals(options.decimals);
  CheckField(field);
  FieldStore store = OpenStore(options, FieldStore::Access::ReadWrite);
  const std::int32_t id = store.Insert(field);  // reported only once it is stored
  out << "Added field definition " << id << '\n';
  WarnAboutStored(options, environment, {id});
  return kExitDone;
}

int ChangeField(const Options& options, const CLI::App& command,
                const CliEnvironment& environment) {
  std::ostream& out = environment.out;
  const std::int32_t id = ParseId(options.id);
  // The store file must exist before the ReadWrite open, so a misspelt --store is refused instead
  // of being opened as a new store.
  RequireStoreFile(options);
  FieldStore store = OpenStore(options, FieldStore::Access::ReadWrite);
  auto field = store.Find(id);
  if (!field) throw UsageError{"no field definition has ID " + std::to_string(id)};
  // Only options that were typed change the definition; --name "" counts as typed and is then
  // judged by CheckField.
  if (command.count("--description")) field->FIELD_DESCRPTION = options.description;
  if (command.count("--name")) field->FIELDNAME = options.name;
  if (command.count("--type")) field->FIELDTYPE = options.type;
  if (command.count("--decimals")) field->DECIMALS = ParseDecimals(options.decimals);
  CheckField(*field);
  store.Change(*field);
  out << "Changed field definition " << id << '\n';
  WarnAboutStored(options, environment, {id});
  return kExitDone;
}

int DeleteField(const Options& options, std::ostream& out) {
  const std::int32_t id = ParseId(options.id);
  RequireStoreFile(options);
  FieldStore store = OpenStore(options, FieldStore::Access::ReadWrite);
  // Delete reports whether the ID existed; a missing ID becomes a usage error.
  if (!store.Delete(id)) throw UsageError{"no field definition has ID " + std::to_string(id)};
  out << "Deleted field definition " << id << '\n';
  return kExitDone;
}

// The message for arguments that could not be parsed. A word where a
// subcommand belongs that names none is an unknown command, and an unknown
// option is told with the option of that command it most likely meant.
std::string ParseErrorMessage(CLI::App& app, int argc, const char* const* argv,
                              const CLI::ParseError& error) {
  // Walks the leading words that do not start with "-" down the subcommand tree, to find the
  // command the error belongs to. For example, "fields lst" stops at "lst" and suggests one of
  // fields' subcommands.
  CLI::App* command = &app;
  int next = 1;
  for (; next < argc; ++next) {
    const std::string word = argv[next];
    // Stops at the first option, and also at the first word once a command has no subcommands,
    // such as the "3" of "fields change 3".
    if (word.empty() || word.front() == '-') break;
    const auto subcommands = command->get_subcommands([](CLI::App*) { return true; });
    if (subcommands.empty()) break;
    const auto found = std::find_if(subcommands.begin(), subcommands.end(),
                                    [&](const CLI::App* c) { return c->get_name() == word; });
    if (found == subcommands.end()) {
      std::vector<std::string> names;
      for (const CLI::App* c : subcommands) names.push_back(c->get_name());
      return "unknown command " + QuotedExcerpt(word) + DidYouMean(word, names);
    }
    command = *found;
  }
  std::string message = error.what();
  // Only an unexpected-argument error gets an option suggestion; every other CLI11 error keeps its
  // own message.
  if (dynamic_cast<const CLI::ExtrasError*>(&error) == nullptr) return message;
  std::vector<std::string> names;
  for (const CLI::Option* option : command->get_options()) {
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
  }
  // Scans the words after the command for the first "--" word that the command does not know.
  for (; next < argc; ++next) {
    const std::string word = argv[next];
    if (word.rfind("--", 0) != 0) continue;
    // The text after "=" is cut off, so "--fromat=json" is compared as "--fromat" and can get
    // "--format" as the suggestion.
    const std::string typed = word.substr(0, word.find('='));
    if (std::find(names.begin(), names.end(), typed) != names.end()) continue;
    return message + DidYouMean(typed, names);
  }
  return message;
}

std::string VersionText() {
  return std::string("tablesmith-cli ") + kVersionNumber + " (Build: " + kBuildNumber + ")";
}

// The arguments with `check --output DIR`, the earlier spelling of `check
// --files DIR`, spelt the new way (the help shows only --files); --output
// names the output folder everywhere else.
struct RespeltArguments {
  // Owns the rewritten strings; pointers point into them, so the struct must outlive every use of
  // the argv built from it.
  std::vector<std::string> words;
  std::vector<const char*> pointers;
  bool oldSpelling = false;
};
RespeltArguments RespellCheckOutput(int argc, const char* const* argv) {
  RespeltArguments result;
  result.words.assign(argv, argv + argc);
  // Only when "check" is the first word; "generate --output" is left alone.
  const bool check = argc > 1 && result.words[1] == "check";
  for (std::size_t i = 2; check && i < result.words.size(); ++i) {
    std::string& word = result.words[i];
    if (word == "--output" || word.rfind("--output=", 0) == 0) {
      // Replaces only the eight characters of "--output", so "--output=out" becomes "--files=out"
      // and a separate value word stays as it is.
      word.replace(0, 8, "--files");
      result.oldSpelling = true;
    }
  }
  // The pointers are taken only after every word is final, because replacing text in a word can
  // move its characters.
  for (const std::string& word : result.words) result.pointers.push_back(word.c_str());
  return result;
}

}  // namespace

int RunCli(int argc, const char* const* argv, const CliEnvironment& environment) {
  std::ostream& out = environment.out;
  std::ostream& err = environment.err;
  // A lone --version is answered before the command line's grammar is built,
  // which is most of what a start costs.
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    out << VersionText() << '\n';
    return kExitDone;
  }
  Options options;
  CLI::App app{"Tablesmith: writes complete AGK record-manager projects.", "tablesmith-cli"};
  app.set_version_flag("--version", VersionText());
  // Exactly one top-level command is required; CLI11 reports a bare "tablesmith-cli" as a parse
  // error.
  app.require_subcommand(1);

  // Each command gets its own --store option, so all of them are kept in order to tell after
  // parsing whether any was typed.
  std::vector<CLI::Option*> storeOptions;
  auto addStore = [&](CLI::App* command) {
    // capture_default_str shows the default store name in each command's help.
    storeOptions.push_back(command->add_option("--store", options.store, "field store file")
                               ->capture_default_str()
                               ->type_name("FILE"));
  };
  auto addSettings = [&](CLI::App* command) {
    command
        ->add_option("--settings", options.settingsFile,
                     "INI file of NAME=VALUE lines (default: tablesmith.INI when present)")
        ->type_name("FILE");
    command->add_option("--set", options.assignments, "set one setting (repeatable)")
        ->type_name("NAME=VALUE")
        ->allow_extra_args(false);
  };

  CLI::App* generate = app.add_subcommand("generate", "write the project into OUTPUTFOLDER");
  addStore(generate);
  addSettings(generate);
  CLI::Option* outputOption =
      generate->add_option("--output", options.output, "same as --set OUTPUTFOLDER=DIR")
          ->type_name("DIR");
  generate->add_option("--records", options.records, "CSV file of initial records")
      ->type_name("FILE");
  generate->add_flag("--force", options.force, "write even when the check finds errors");
  generate
      ->add_option("--on-data-change", options.onDataChange,
                   "when the fields changed and the folder holds a data file: migrate its "
                   "records, keep it as it is, or refuse to run")
      ->check(CLI::IsMember({"migrate", "keep", "refuse"}))
      ->capture_default_str()
      ->type_name("POLICY");
  generate
      ->add_option("--from-list", options.fromList,
                   "with migrate: the recorded field list the data file was written with")
      ->type_name("N")
      ->check(CLI::PositiveNumber);
  generate->add_flag(
      "--lossy", options.lossy,
      "with migrate: write the nearest value for values that do not convert, and list them");

  CLI::App* check = app.add_subcommand("check", "say what would not compile or not be usable");
  addStore(check);
  addSettings(check);
  check->add_option("--format", options.format, "text or json")
      ->check(CLI::IsMember({"text", "json"}))
      ->default_str("text");
  check
      ->add_option("--files", options.checkFiles,
                   "check the program files in DIR as they are on disk, edits included")
      ->type_name("DIR");
  // These are generate's options; they are declared after check but belong to generate.
  generate->add_flag("--dry-run", options.dryRun,
                     "print the plan (class and path) and write nothing");
  generate->add_flag("--diff", options.diff, "print the plan with a unified diff per changed file");
  generate
      ->add_option("--on-conflict", options.onConflict,
                   "what to do with edited files: ask, keep (write NAME.new), overwrite (keep "
                   "NAME.orig) or merge; without it a run that would change one is refused")
      ->check(CLI::IsMember({"ask", "keep", "overwrite", "merge"}))
      ->type_name("POLICY");
  CLI::Option* fromOutput =
      generate
          ->add_option("--from-output", options.fromOutput,
                       "re-run with the settings and fields recorded in DIR's run record")
          ->type_name("DIR");
  // A re-run from a run record takes its fields and settings from the record, so --store and
  // --settings cannot be combined with it.
  fromOutput->excludes(generate->get_option("--store"));
  fromOutput->excludes(generate->get_option("--settings"));

  CLI::App* fields = app.add_subcommand("fields", "manage the field definitions");
  fields->require_subcommand(1);
  CLI::App* list = fields->add_subcommand("list", "print the definitions in store order");
  addStore(list);
  list->add_option("--format", options.format, "table, csv or json")
      ->check(CLI::IsMember({"table", "csv", "json"}))
      ->capture_default_str();
  CLI::App* add = fields->add_subcommand("add", "add a definition");
  addStore(add);
  add->add_option("--description", options.description)->required()->type_name("TEXT");
  add->add_option("--name", options.name)->required()->type_name("NAME");
  add->add_option("--type", options.type, TypeWordList(", ") + " or \"\"")
      ->required()
      ->type_name("TYPE");
  add->add_option("--decimals", options.decimals, "a Float's digits shown after the point: 0 to 6")
      ->type_name("N");
  CLI::App* change = fields->add_subcommand("change", "change a definition");
  addStore(change);
  change->add_option("ID", options.id)->required();
  change->add_option("--description", options.description)->type_name("TEXT");
  change->add_option("--name", options.name)->type_name("NAME");
  change->add_option("--type", options.type)->type_name("TYPE");
  change->add_option("--decimals", options.decimals, "0 to 6, or none to show Str's six")
      ->type_name("N|none");
  CLI::App* remove = fields->add_subcommand("delete", "delete a definition");
  addStore(remove);
  remove->add_option("ID", options.id)->required();
  CLI::App* import = fields->add_subcommand("import", "add the definitions of a CSV or JSON file");
  addStore(import);
  import->add_option("FILE", options.file, "in the form fields list prints")->required();
  import->add_option("--format", options.importFormat, "csv or json (default: by extension)")
      ->check(CLI::IsMember({"csv", "json"}));
  import->add_flag("--replace", options.replace, "remove every definition first");

  CLI::App* records = app.add_subcommand("records", "the generated program's data file");
  records->require_subcommand(1);
  CLI::App* exportRecords = records->add_subcommand("export", "print a data file's records as CSV");
  addStore(exportRecords);
  exportRecords->add_option("DATAFILE", options.file, "a data file the program wrote")->required();
  CLI::Option* exportFromOutput =
      exportRecords
          ->add_option("--from-output", options.fromOutput,
                       "read with the field list recorded in DIR that reads the file")
          ->type_name("DIR")
          ->excludes(exportRecords->get_option("--store"));
  // --from-list is accepted only together with --from-output.
  exportRecords->add_option("--from-list", options.fromList, "the recorded field list numbered N")
      ->type_name("N")
      ->check(CLI::PositiveNumber)
      ->needs(exportFromOutput);
  CLI::App* migrate =
      records->add_subcommand("migrate", "convert a data file to the fields of the store");
  addStore(migrate);
  migrate->add_option("DATAFILE", options.file, "a data file written for the old fields")
      ->required();
  CLI::Option* migrateFromOutput =
      migrate
          ->add_option("--from-output", options.fromOutput,
                       "the old fields: the list recorded in DIR that reads the file")
          ->type_name("DIR");
  migrate->add_option("--from-list", options.fromList, "the recorded field list numbered N")
      ->type_name("N")
      ->check(CLI::PositiveNumber)
      ->needs(migrateFromOutput);
  CLI::Option* migrateFromFields =
      migrate
          ->add_option("--from-fields", options.fromFields,
                       "the old fields: a definitions CSV or JSON file")
          ->type_name("FILE");
  // --from-output and --from-fields exclude each other, which Migrate also checks.
  migrateFromOutput->excludes(migrateFromFields);
  migrate->add_flag("--lossy", options.lossy,
                    "write the nearest value for values that do not convert, and list them");
  migrate->add_option("--default", options.defaults, "value of an added field (repeatable)")
      ->type_name("NAME=VALUE")
      ->allow_extra_args(false);

  CLI::App* migrateCsv = records->add_subcommand(
      "migrate-csv", "rewrite an initial-records CSV file for the fields of the store");
  addStore(migrateCsv);
  migrateCsv->add_option("FILE", options.file, "a records CSV file written for earlier fields")
      ->required();
  CLI::App* history =
      records->add_subcommand("history", "list the field lists recorded in an output folder");
  history->add_option("--from-output", options.fromOutput, "the output folder")
      ->type_name("DIR")
      ->required();

  CLI::App* settings = app.add_subcommand("settings", "print the settings as NAME=VALUE lines");
  addSettings(settings);
  settings->add_flag("--describe", options.describe,
                     "print one line per setting: name, label, default, allowed values, effect");
  auto addSettingsFile = [&](CLI::App* command) {
    command
        ->add_option("--settings", options.settingsFile,
                     "the settings file to change (default: tablesmith.INI)")
        ->type_name("FILE");
  };
  CLI::App* setSettings = settings->add_subcommand(
      "set", "save settings in the settings file; nothing is written when a value is refused");
  addSettingsFile(setSettings);
  setSettings->add_option("ASSIGNMENT", options.assignments, "NAME=VALUE")->required();
  CLI::App* unsetSettings = settings->add_subcommand(
      "unset", "remove settings from the settings file, so that they take their defaults");
  addSettingsFile(unsetSettings);
  unsetSettings->add_option("NAME", options.assignments, "a setting's name")->required();

  PlayOptions playOptions;
  CLI::App* play =
      app.add_subcommand("play", "run the program of OUTPUTFOLDER headless, by script");
  AddPlayOptions(*play, playOptions);

  // Parsing and error messages both use the rewritten words; `arguments` lives until RunCli
  // returns.
  const RespeltArguments arguments = RespellCheckOutput(argc, argv);
  argc = static_cast<int>(arguments.pointers.size());
  argv = arguments.pointers.data();
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return kExitDone;
  } catch (const CLI::CallForAllHelp&) {
    out << app.help("", CLI::AppFormatMode::All);
    return kExitDone;
  } catch (const CLI::CallForVersion& version) {
    out << version.what() << '\n';
    return kExitDone;
  } catch (const CLI::ParseError& error) {
    // ParseErrorMessage gets the rewritten words, so a mistyped "check --output=x" is reported as
    // its --files spelling.
    err << "tablesmith-cli: " << ParseErrorMessage(app, argc, argv, error)
        << "\nRun with --help for usage.\n";
    return kExitUsage;
  }

  // storeGiven separates a typed --store from the default for RequireStoreFile and ReadAllFields.
  options.storeGiven = std::any_of(storeOptions.begin(), storeOptions.end(),
                                   [](const CLI::Option* option) { return option->count() > 0; });
  std::error_code folderError;
  // An empty working folder skips this test. When is_directory fails without an error, the folder
  // exists but is not a directory, and not_a_directory supplies the message.
  if (!environment.workingFolder.empty() &&
      !std::filesystem::is_directory(environment.workingFolder, folderError)) {
    err << "tablesmith-cli: the working folder " << PathToUtf8(environment.workingFolder)
        << " cannot be entered: "
        << (folderError ? folderError : std::make_error_code(std::errc::not_a_directory)).message()
        << '\n';
    return kExitUsage;
  }
  // Names are resolved only after the folder is known to be enterable.
  FindInWorkingFolder(options, playOptions, environment);
  try {
    // The checks test the command that was run. Parents count as run when one of their subcommands
    // ran, so a subcommand must be tested before its parent.
    if (*play) return Play(playOptions, out, err);
    if (*generate) return Generate(options, outputOption->count() > 0, environment);
    if (*check) {
      if (arguments.oldSpelling) {
        err << "tablesmith-cli: note: check --output DIR is now check --files DIR (--output "
               "names the output folder everywhere else)\n";
      }
      return Check(options, environment);
    }
    if (*list) return ListFields(options, out);
    if (*add) return AddField(options, *add, environment);
    if (*change) return ChangeField(options, *change, environment);
    if (*remove) return DeleteField(options, out);
    if (*import) {
      // ImportDefinitions returns the IDs it stored, so only findings about the imported
      // definitions are warned of.
      WarnAboutStored(options, environment,
                      ImportDefinitions(options.storeFile, options.file, options.importFormat,
                                        options.replace, out));
      return kExitDone;
    }
    if (*exportRecords) {
      if (!options.fromOutput.empty()) {
        ExportRecords(options.file, "recorded in " + options.fromOutput,
                      FieldsFromHistory(options.file, options.fromOutput, options.fromList, err),
                      out);
      } else {
        ExportRecords(options.file, options.storeFile, ReadAllFields(options), out);
      }
      return kExitDone;
    }
    if (*migrate) return Migrate(options, out, err);
    if (*migrateCsv) {
      const RecordsCsvUpdate update =
          UpdateRecordsCsvFile(PathFromUtf8(options.file), ReadAllFields(options));
      // An empty backup path means the file already fitted and was left untouched.
      if (update.backup.empty()) {
        out << options.file << " already fits the fields; nothing was written.\n";
      } else {
        out << "Rewrote " << options.file << " for the fields; the old file is kept as "
            << PathToUtf8(update.backup) << "\n";
        for (const std::string& line : update.changes) out << "  " << line << "\n";
      }
      return kExitDone;
    }
    if (*history) {
      PrintFieldHistory(options.fromOutput, out);
      return kExitDone;
    }
    // set and unset are tested before `settings` itself, which is also true when either of them
    // ran.
    if (*setSettings || *unsetSettings) {
      const std::filesystem::path file = PathFromUtf8(
          options.settingsFile.empty() ? options.defaultSettingsFile : options.settingsFile);
      return *setSettings
                 ? SetSettings(file, options.assignments,
                               LoadThemes(environment.mediaFolder, OwnThemesOf(environment)), out,
                               err)
                 : UnsetSettings(file, options.assignments, out, err);
    }
    if (*settings) {
      if (options.describe) {
        out << DescribeSettings(DefaultSettings(environment));
        return kExitDone;
      }
      out << FormatSettings(ReadSettings(options, false, environment));
      return kExitDone;
    }
  } catch (const UsageError& error) {
    err << "tablesmith-cli: " << error.message << '\n';
    return kExitUsage;
  } catch (const DataError& error) {
    err << "tablesmith-cli: " << error.what() << '\n';
    return kExitUsage;
  } catch (const FieldStoreError& error) {
    // A file that is no field store was named by mistake; a locked, damaged or
    // failing store is work that could not be done.
    err << "tablesmith-cli: " << error.what() << '\n';
    // NotAStore exits with kExitUsage; any other FieldStoreError exits with kExitNotWritten.
    return error.kind() == FieldStoreError::Kind::NotAStore ? kExitUsage : kExitNotWritten;
  }
  // The result when none of the commands tested above matched.
  return kExitUsage;
}

}  // namespace tablesmith
