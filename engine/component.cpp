/*
 * Runs the routines of a component and answers questions about its state. StartRoutine takes a
 * routine to its first wait and ResumeRoutines continues it once that wait is over; both go
 * through RunRoutineStep, which records the next wait or marks the routine stopped. While
 * resuming_ is set, stopped routines are only marked, and PruneRoutines erases them afterwards.
 */
#include "engine/component.h"

#include <algorithm>
#include <exception>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

Engine* Component::engine() const { return owner_ && owner_->scene() ? owner_->scene()->engine() : nullptr; }

bool Component::isActiveAndEnabled() const {
  return IsAlive() && enabled_ && owner_ && owner_->activeInHierarchy();
}

std::string Component::LogContextName() const { return owner_ ? owner_->name() : std::string("(detached)"); }

int Component::StartRoutine(Routine routine) {
  if (!routine.Valid()) return 0;
  Engine* host = engine();
  if (!host || !IsAlive()) {
    Log::Warning("A routine was started outside a running scene and is dropped", this);
    // Ids count from 1, so 0 tells the caller that nothing was started.
    return 0;
  }
  auto running = std::make_unique<RunningRoutine>();
  running->id = nextRoutineId_++;
  running->routine = std::move(routine);
  running->startFrame = host->time().frameCount;
  RunningRoutine& r = *running;
  routines_.push_back(std::move(running));
  // The earlier value is put back instead of false: when a running routine starts another, the
  // outer one is still on the call stack and its entry must not be erased.
  const bool outer = resuming_;
  resuming_ = true;
  RunRoutineStep(r);
  resuming_ = outer;
  // Read before pruning, which frees r if the routine ended in its first step.
  const int id = r.id;
  if (!resuming_) PruneRoutines();
  return id;
}

void Component::RunRoutineStep(RunningRoutine& r) {
  auto& promise = r.routine.Promise();
  promise.wait = Routine::WaitKind::None;
  r.routine.Resume();
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) {
      Log::Error(std::string("A routine ended with an error: ") + e.what(), this);
    } catch (...) {
      Log::Error("A routine ended with an unknown error", this);
    }
    promise.error = nullptr;
    r.stopped = true;
    return;
  }
  if (r.routine.Done()) {
    r.stopped = true;
    return;
  }
  const Engine* host = engine();
  const Time now = host ? host->time() : Time{};
  // Together with the frame test in ResumeRoutines this keeps a routine from being resumed twice
  // in one frame. A wait of 0.5 seconds entered at time 2.0 gives resumeAt 2.5.
  r.startFrame = now.frameCount;
  r.resumeAt = now.time + static_cast<double>(promise.waitSeconds);
}

void Component::ResumeRoutines(double gameTime, long long frame) {
  if (routines_.empty()) return;
  resuming_ = true;
  // Routines started by a step are appended behind this count and are not visited in this pass.
  // The loop also ends as soon as a step destroys the component.
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count && IsAlive(); ++i) {
    RunningRoutine& r = *routines_[i];
    if (r.stopped || frame <= r.startFrame) continue;
    auto& promise = r.routine.Promise();
    bool ready = false;
    switch (promise.wait) {
      case Routine::WaitKind::Seconds:
        ready = gameTime >= r.resumeAt;
        break;
      case Routine::WaitKind::Until:
        ready = !promise.waitPredicate || promise.waitPredicate();
        break;
      case Routine::WaitKind::NextFrame:
      case Routine::WaitKind::None:
        ready = true;
        break;
    }
    // The predicate called above may itself have stopped this routine, hence the second test.
    if (ready && !r.stopped) RunRoutineStep(r);
  }
  resuming_ = false;
  PruneRoutines();
}

void Component::PruneRoutines() {
  // Only called while no routine of this component is on the call stack.
  std::erase_if(routines_, [](const std::unique_ptr<RunningRoutine>& r) { return r->stopped; });
}

void Component::StopRoutine(int id) {
  for (auto& r : routines_)
    if (r->id == id) r->stopped = true;
  if (!resuming_) PruneRoutines();
}

void Component::StopAllRoutines() {
  for (auto& r : routines_) r->stopped = true;
  if (!resuming_) PruneRoutines();
}

int Component::RoutineCount() const {
  return static_cast<int>(
      std::count_if(routines_.begin(), routines_.end(),
                    [](const std::unique_ptr<RunningRoutine>& r) { return !r->stopped; }));
}

}  // namespace engine
