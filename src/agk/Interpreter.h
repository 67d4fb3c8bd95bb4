#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "agk/Ast.h"
#include "agk/Engine.h"
#include "agk/Value.h"

namespace tablesmith::agk {

// Thrown through the program when its host stops it at a Sync().
struct StopRequested {};

// Runs a resolved program against an engine. Sync() calls `onSync`, which
// hands the frame to the host and returns when the next frame starts (or
// throws StopRequested). Runtime errors are thrown as RuntimeError with the
// file and line of the statement.
class Interpreter {
 public:
  // Statements (and turns of loops) a program may run without a Sync()
  // before it is stopped.
  static constexpr std::uint64_t kDefaultStepLimit = 20'000'000;

  Interpreter(const Program& program, Engine& engine, std::function<void()> onSync,
              std::uint64_t stepLimit = kDefaultStepLimit);

  // Runs the program to its end (End, or the last statement of main.agc).
  void Run();

  // The global variables, by the slots of program.globalNames.
  const std::vector<Value>& Globals() const { return globals_; }

  // A flag another thread may set to stop the program: it is read at each
  // step, and stops the program with StopRequested.
  void StopWhen(const std::atomic<bool>* flag) { stopFlag_ = flag; }

 private:
  // What one string or one array may hold, so that a runaway program stops
  // with a message instead of filling the memory; and how deep functions
  // may call each other.
  static constexpr std::size_t kMaxStringBytes = std::size_t{64} << 20;  // 64 MiB
  static constexpr std::int32_t kMaxArrayLength = 10'000'000;            // elements 0..length
  static constexpr int kMaxCallDepth = 500;

  enum class Flow { Normal, ExitLoop, ExitFunction, End };
  struct Frame {
    std::vector<Value> locals;
    Value result;
  };

  Value DefaultValue(const TypeRef& type) const;
  void MakeArray(Value& target, const TypeRef& type, std::int32_t length) const;

  // Statements (Interpreter.cpp): each kind runs in its own overload.
  Flow RunBlock(const Block& block, Frame& frame);
  Flow Run(const CallStmt& call, const Stmt& stmt, Frame& frame);
  Flow Run(const AssignStmt& assign, const Stmt& stmt, Frame& frame);
  Flow Run(const IfStmt& ifStmt, const Stmt& stmt, Frame& frame);
  Flow Run(const ForStmt& loop, const Stmt& stmt, Frame& frame);
  Flow Run(const WhileStmt& loop, const Stmt& stmt, Frame& frame);
  Flow Run(const RepeatStmt& loop, const Stmt& stmt, Frame& frame);
  Flow Run(const DoStmt& loop, const Stmt& stmt, Frame& frame);
  Flow Run(const ExitStmt& exit, const Stmt& stmt, Frame& frame);
  Flow Run(const ExitFunctionStmt& exit, const Stmt& stmt, Frame& frame);
  Flow Run(const EndStmt& end, const Stmt& stmt, Frame& frame);
  Flow Run(const SelectStmt& select, const Stmt& stmt, Frame& frame);
  Flow Run(const IncDecStmt& step, const Stmt& stmt, Frame& frame);
  Flow Run(const DeclareStmt& declare, const Stmt& stmt, Frame& frame);
  void PrepareGlobals(const Block& block);

  // Expressions (InterpreterEval.cpp).
  Value Eval(const Expr& expr, Frame& frame);
  Value* Ref(const Expr& expr, Frame& frame);
  Value* Element(const Expr& expr, const IndexExpr& index, Frame& frame);
  Value EvalUnary(const UnaryExpr& unary, Frame& frame);
  Value EvalBinary(const Expr& expr, const BinaryExpr& binary, Frame& frame);
  Value Call(const Expr& expr, const CallExpr& call, Frame& frame);
  Value CallFunction(const Expr& expr, const CallExpr& call, Frame& frame);
  Value& Variable(const VariableSlot& slot, Frame& frame);
  void Store(Value& target, const TypeRef& targetType, Value value, const TypeRef& valueType);
  bool Truth(const Expr& expr, Frame& frame);
  static double Number(const Value& value, const TypeRef& type) {
    return type.base == TypeRef::Base::Float ? static_cast<double>(value.real)
                                             : static_cast<double>(value.integer);
  }
  void CountStep(const Stmt& stmt);  // each statement and each turn of a loop
  [[noreturn]] void ReportEndlessLoop(const Stmt& stmt) const;
  [[noreturn]] void Fail(const SourcePlace& place, const std::string& message) const;

  const Program& program_;
  Engine& engine_;
  std::function<void()> onSync_;
  std::uint64_t stepLimit_;
  std::uint64_t steps_ = 0;
  const std::atomic<bool>* stopFlag_ = nullptr;
  std::vector<Value> globals_;
  int callDepth_ = 0;
};

}  // namespace tablesmith::agk
