/*
 * Runs a resolved Program by walking its statements directly. The constructor gives every global
 * its default value; Run prepares the globals, builds the main frame and runs the main block, and
 * RunBlock sends each statement to its Run overload through std::visit. Each overload returns a
 * Flow telling the enclosing blocks and loops to go on, leave the loop, leave the function or end
 * the program. Values reach variables through Store, which converts between Integer and Float and
 * copies arrays and records with DeepCopy. Every statement and loop turn passes CountStep, which
 * enforces the step limit and the stop flag.
 */
#include "agk/Interpreter.h"

#include <cmath>
#include <variant>

namespace tablesmith::agk {

using Base = TypeRef::Base;

Interpreter::Interpreter(const Program& program, Engine& engine, std::function<void()> onSync,
                         std::uint64_t stepLimit)
    : program_(program), engine_(engine), onSync_(std::move(onSync)), stepLimit_(stepLimit) {
  // The globals vector follows globalTypes one for one, so a global's slot index is its place in
  // both.
  globals_.reserve(program.globalTypes.size());
  for (const TypeRef& type : program.globalTypes) globals_.push_back(DefaultValue(type));
}

void Interpreter::Fail(const SourcePlace& place, const std::string& message) const {
  throw RuntimeError(place.FileName(), place.line, message);
}

// Each statement and each turn of a loop counts as a step, so that a loop
// with an empty body is bounded as well.
void Interpreter::CountStep(const Stmt& stmt) {
  // Past the limit, ReportEndlessLoop throws a RuntimeError at this statement; a set stop flag
  // throws StopRequested instead, which unwinds the whole run.
  if (++steps_ > stepLimit_) ReportEndlessLoop(stmt);
  if (stopFlag_ && stopFlag_->load(std::memory_order_relaxed)) throw StopRequested{};
}

void Interpreter::ReportEndlessLoop(const Stmt& stmt) const {
  Fail(stmt.place, "the program ran " + std::to_string(stepLimit_) +
                       " statements without Sync() and was stopped (an endless loop?)");
}

Value Interpreter::DefaultValue(const TypeRef& type) const {
  Value value;
  if (type.isArray) {
    // A new array has no length set here; MakeArray, or the record field loop below, sets it.
    value.array = std::make_shared<ArrayData>();
    value.array->element = type.Element();
    return value;
  }
  // A record type with a negative index is left as a plain default Value.
  if (type.base == Base::Record && type.record >= 0) {
    value.record = std::make_shared<RecordData>();
    const TypeDecl& decl = program_.types[static_cast<std::size_t>(type.record)];
    value.record->fields.reserve(decl.fields.size());
    for (const TypeField& field : decl.fields) {
      value.record->fields.push_back(DefaultValue(field.type));
      // An array field of a record takes its fixed length from the type declaration.
      if (field.type.isArray) value.record->fields.back().array->length = field.arrayLength;
    }
  }
  return value;
}

void Interpreter::MakeArray(Value& target, const TypeRef& type, std::int32_t length) const {
  // An existing array is reused, so items up to the new length survive a re-declaration.
  if (!target.array) target = DefaultValue(type);
  // Lengths below -1 are clamped to -1, an empty array; indexes run from 0 to length, so length 4
  // keeps at most 5 items and -1 keeps none. Items are only cut here, never added.
  target.array->length = length < -1 ? -1 : length;
  const auto kept = static_cast<std::size_t>(target.array->length + 1);
  if (target.array->items.size() > kept) target.array->items.resize(kept);
}

void Interpreter::Run() {
  // Globals of main and of every function body are prepared before the main block runs, so a
  // function can use a global array whose declaration has not run yet.
  PrepareGlobals(program_.main);
  for (const auto& function : program_.functions) PrepareGlobals(function->body);
  Frame main;
  for (const TypeRef& type : program_.mainLocalTypes) main.locals.push_back(DefaultValue(type));
  RunBlock(program_.main, main);
}

// Globals get their constant values and array sizes before anything runs,
// wherever they are declared; a declaration that runs later sets them again.
void Interpreter::PrepareGlobals(const Block& block) {
  Frame none;
  for (const auto& stmt : block) {
    const auto* declare = std::get_if<DeclareStmt>(&stmt->node);
    if (declare && declare->global) {
      Value& target = globals_[static_cast<std::size_t>(declare->slot.index)];
      if (declare->type.isArray) {
        const Expr* size = declare->arraySize.get();
        std::int32_t length = -1;
        // Only a literal size is known before running; any other expression leaves -1 until the
        // declaration itself runs.
        if (const auto* integer = size ? size->As<IntegerLiteral>() : nullptr) {
          length = integer->value;
        } else if (const auto* real = size ? size->As<FloatLiteral>() : nullptr) {
          length = FloatToInteger(real->value);
        }
        // A literal size over kMaxArrayLength becomes -1 here without failing; the error comes
        // when the declaration runs.
        MakeArray(target, declare->type, length <= kMaxArrayLength ? length : -1);
      } else if (declare->initial && declare->initial->IsLiteral()) {
        // Only literal initial values are stored ahead, and they need no locals, so an empty frame
        // is enough.
        Store(target, declare->type, Eval(*declare->initial, none), declare->initial->type);
      }
    }
    // Nested blocks are walked as well, so globals declared inside ifs, loops or selects are
    // prepared too.
    ForEachInnerBlock(*stmt, [&](const Block& inner) { PrepareGlobals(inner); });
  }
}

Interpreter::Flow Interpreter::RunBlock(const Block& block, Frame& frame) {
  for (const auto& stmt : block) {
    CountStep(*stmt);
    const Flow flow =
        std::visit([&](const auto& node) { return Run(node, *stmt, frame); }, stmt->node);
    // Any flow other than Normal stops this block and goes up to the caller; loops handle ExitLoop
    // and pass the rest on.
    if (flow != Flow::Normal) return flow;
  }
  return Flow::Normal;
}

void Interpreter::Store(Value& target, const TypeRef& targetType, Value value,
                        const TypeRef& valueType) {
  if (targetType.isArray || targetType.base == Base::Record) {
    target = value.DeepCopy();
    return;
  }
  switch (targetType.base) {
    case Base::Integer:
      // A Float stored into an Integer goes through FloatToInteger; an Integer stored into a Float
      // is cast.
      target.integer = valueType.base == Base::Float ? FloatToInteger(value.real) : value.integer;
      break;
    case Base::Float:
      target.real = valueType.base == Base::Float ? value.real : static_cast<float>(value.integer);
      break;
    case Base::String:
      target.text = std::move(value.text);
      break;
    default:
      break;
  }
}

Interpreter::Flow Interpreter::Run(const CallStmt& call, const Stmt&, Frame& frame) {
  Eval(*call.call, frame);
  return Flow::Normal;
}

Interpreter::Flow Interpreter::Run(const AssignStmt& assign, const Stmt&, Frame& frame) {
  Value value = Eval(*assign.value, frame);
  // The target pointer is taken after the value is evaluated and used at once, so nothing
  // evaluated in between can change the storage it points into.
  Value* target = Ref(*assign.target, frame);
  Store(*target, assign.target->type, std::move(value), assign.value->type);
  return Flow::Normal;
}

Interpreter::Flow Interpreter::Run(const IfStmt& ifStmt, const Stmt&, Frame& frame) {
  for (const IfBranch& branch : ifStmt.branches) {
    // The first true branch runs and conditions after it are not evaluated.
    if (Truth(*branch.condition, frame)) return RunBlock(branch.body, frame);
  }
  if (ifStmt.otherwise) return RunBlock(*ifStmt.otherwise, frame);
  return Flow::Normal;
}

Interpreter::Flow Interpreter::Run(const ForStmt& loop, const Stmt& stmt, Frame& frame) {
  const Expr& variable = *loop.variable;
  const bool real = variable.type.base == Base::Float;
  {
    Value from = Eval(*loop.from, frame);
    Store(*Ref(variable, frame), variable.type, std::move(from), loop.from->type);
  }
  // The end and step are evaluated once before the first turn; changing them in the body has no
  // effect. Without a step it is 1.
  const double to = Number(Eval(*loop.to, frame), loop.to->type);
  const double step = loop.step ? Number(Eval(*loop.step, frame), loop.step->type) : 1;
  for (;;) {
    // Each turn counts twice, once for the test and once for the body, and the last, failing test
    // counts too.
    CountStep(stmt);
    Value* counter = Ref(variable, frame);
    const double now = real ? static_cast<double>(counter->real) : counter->integer;
    // A step of 0 or more counts up and stops once the counter passes the end: For i = 1 To 3 runs
    // with 1, 2 and 3 and stops at 4.
    if (step >= 0 ? now > to : now < to) break;
    CountStep(stmt);
    const Flow flow = RunBlock(loop.body, frame);
    if (flow == Flow::ExitLoop) break;
    if (flow != Flow::Normal) return flow;
    // The variable is looked up again after the body instead of reusing the pointer from before
    // it, since the body may change its storage.
    counter = Ref(variable, frame);
    if (real) {
      counter->real = static_cast<float>(static_cast<double>(counter->real) + step);
    } else {
      // The step is rounded with llround and added in unsigned arithmetic, so the counter wraps
      // instead of overflowing: Step 1.5 on an Integer counter adds 2.
      counter->integer = static_cast<std::int32_t>(
          static_cast<std::uint32_t>(static_cast<std::uint64_t>(counter->integer) +
                                     static_cast<std::uint64_t>(std::llround(step))));
    }
  }
  return Flow::Normal;
}

Interpreter::Flow Interpreter::Run(const WhileStmt& loop, const Stmt& stmt, Frame& frame) {
  // The condition is tested before each turn, so the body may never run.
  while (Truth(*loop.condition, frame)) {
    CountStep(stmt);
    const Flow flow = RunBlock(loop.body, frame);
    if (flow == Flow::ExitLoop) break;
    if (flow != Flow::Normal) return flow;
  }
  return Flow::Normal;
}

Interpreter::Flow Interpreter::Run(const RepeatStmt& loop, const Stmt& stmt, Frame& frame) {
  for (;;) {
    CountStep(stmt);
    const Flow flow = RunBlock(loop.body, frame);
    if (flow == Flow::ExitLoop) break;
    if (flow != Flow::Normal) return flow;
    // The body runs at least once, and the loop ends when the condition becomes true.
    if (Truth(*loop.condition, frame)) break;
  }
  return Flow::Normal;
}

Interpreter::Flow Interpreter::Run(const DoStmt& loop, const Stmt& stmt, Frame& frame) {
  for (;;) {
    const Flow flow = RunBlock(loop.body, frame);
    if (flow == Flow::ExitLoop) break;
    if (flow != Flow::Normal) return flow;
    // Counting each turn bounds a Do loop even when its body is empty, since RunBlock then counts
    // nothing.
    CountStep(stmt);
  }
  return Flow::Normal;
}

// ExitLoop is caught by the innermost loop that runs this block.
Interpreter::Flow Interpreter::Run(const ExitStmt&, const Stmt&, Frame&) { return Flow::ExitLoop; }

Interpreter::Flow Interpreter::Run(const ExitFunctionStmt& exit, const Stmt&, Frame& frame) {
  // The result is kept in the frame; without a value it is left as it was.
  if (exit.value) frame.result = Eval(*exit.value, frame);
  return Flow::ExitFunction;
}

// End is passed up through every block and loop, none of which catch it.
Interpreter::Flow Interpreter::Run(const EndStmt&, const Stmt&, Frame&) { return Flow::End; }

Interpreter::Flow Interpreter::Run(const SelectStmt& select, const Stmt&, Frame& frame) {
  const Expr& subject = *select.subject;
  const Value value = Eval(subject, frame);
  for (const SelectCase& selectCase : select.cases) {
    // A case with no values is the default and matches anything; cases are tried in order and the
    // first match runs.
    bool matches = selectCase.values.empty();
    for (const auto& caseValue : selectCase.values) {
      const Value candidate = Eval(*caseValue, frame);
      if (subject.type.base == Base::String) {
        // Every value of a case is evaluated, even after one has matched.
        matches = matches || candidate.text == value.text;
      } else {
        // Numbers are compared as doubles, so an Integer case 2 matches a Float subject of 2.0.
        matches = matches || Number(candidate, caseValue->type) == Number(value, subject.type);
      }
    }
    if (matches) return RunBlock(selectCase.body, frame);
  }
  return Flow::Normal;
}

Interpreter::Flow Interpreter::Run(const IncDecStmt& step, const Stmt&, Frame& frame) {
  const Expr& target = *step.target;
  double amount = 1;
  if (step.amount) amount = Number(Eval(*step.amount, frame), step.amount->type);
  // Dec negates the amount and shares the code below with Inc.
  if (step.decrements) amount = -amount;
  Value* place = Ref(target, frame);
  if (target.type.base == Base::Float) {
    place->real = static_cast<float>(static_cast<double>(place->real) + amount);
  } else {
    // The amount is rounded with llround and added modulo 2^32: Inc x, 0.4 adds 0, and Dec x, 2.5
    // subtracts 3.
    place->integer = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(place->integer) +
        static_cast<std::uint32_t>(static_cast<std::int64_t>(std::llround(amount))));
  }
  return Flow::Normal;
}

Interpreter::Flow Interpreter::Run(const DeclareStmt& declare, const Stmt& stmt, Frame& frame) {
  Value& target = Variable(declare.slot, frame);
  if (declare.type.isArray) {
    std::int32_t length = -1;
    if (declare.arraySize) {
      const Value size = Eval(*declare.arraySize, frame);
      // A Float size goes through FloatToInteger, like a literal one in PrepareGlobals.
      length =
          declare.arraySize->type.base == Base::Float ? FloatToInteger(size.real) : size.integer;
    }
    // At run time a size over the limit is a RuntimeError naming the array, unlike in
    // PrepareGlobals.
    if (length > kMaxArrayLength) {
      Fail(stmt.place, "the array `" + declare.name + "` cannot have " + std::to_string(length) +
                           " as its last index: the player allows " +
                           std::to_string(kMaxArrayLength) + " at most");
    }
    // Running a declaration again resizes the array that is already there, keeping items up to the
    // new last index.
    MakeArray(target, declare.type, length);
    return Flow::Normal;
  }
  // Without an initial value the variable is not reset here.
  if (declare.initial) {
    Store(target, declare.type, Eval(*declare.initial, frame), declare.initial->type);
  }
  return Flow::Normal;
}

}  // namespace tablesmith::agk
