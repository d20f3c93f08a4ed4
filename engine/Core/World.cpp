/*
 * Drives one game world: Step advances the clocks, then runs starts, fixed steps, behaviour hooks,
 * routines, delayed calls and registered systems in a fixed order. Game code called on the way may
 * enable, disable, start, stop or destroy things, so passes loop by index, entries are nulled or
 * flagged instead of erased, and Compact closes the gaps at the end of the frame. Destroyed
 * objects move to a graveyard that keeps their memory until then. A process-wide current world
 * lets the free functions find their target.
 */
#include "engine/Core/World.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"

namespace Engine {
namespace {
World* g_current = nullptr;
std::vector<const World*> g_liveWorlds;  // so a world never hands "current" back to a dead one

// An exception never crosses a frame: it is logged and the frame goes on.
template <class F>
void Guarded(const char* what, const Object* who, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception in ") + what + " of " + (who ? who->name() : std::string("?")) + ": " + e.what());
  }
}

// How far ahead a per-frame pass prefetches the behaviours it is about to call.
constexpr std::size_t kHookPrefetchDistance = 4;

// Lists a parent before its children, so teardown in DestroyImmediate reaches parents first.
void CollectTree(GameObject* root, std::vector<GameObject*>& out) {
  out.push_back(root);
  for (Transform* child : root->transform()->children()) CollectTree(child->gameObject(), out);
}

// Makes a world current for the length of a call into it, then restores whichever was.
class CurrentWorldScope {
public:
  // The previous world stays in a public field because the World destructor may have to replace it
  // before it is restored.
  explicit CurrentWorldScope(World* world) noexcept : restore(g_current) { g_current = world; }
  ~CurrentWorldScope() { g_current = restore; }
  CurrentWorldScope(const CurrentWorldScope&) = delete;
  CurrentWorldScope& operator=(const CurrentWorldScope&) = delete;
  World* restore;
};
}  // namespace

namespace detail {
// One started routine. It lives behind a unique_ptr, so its address, which the coroutine's promise
// stores, survives growth of the task list. The stamps record when the current wait began, so
// ResumeRoutines can tell an old wait from one begun in the same frame, step or pass.
struct RoutineTask {
  std::uint64_t id = 0;
  Routine root;
  Behaviour* owner = nullptr;  // cleared when the owner goes; the task then ends
  std::coroutine_handle<> resumePoint;
  WaitKind wait = WaitKind::None;
  double until = 0.0;
  std::function<bool()> predicate;
  std::int64_t stampFrame = 0;
  std::int64_t stampFixed = 0;
  std::uint64_t stampPhase = 0;
  bool running = false;
  bool stopped = false;
};
}  // namespace detail

// One delayed or repeating call. Cancelled or finished entries are only marked dead, since
// RunInvokes may be walking the list, and Compact erases them.
struct World::Invoke {
  Behaviour* owner;
  std::string name;
  std::function<void()> call;
  double at;
  float repeat;
  bool dead = false;
};

World::World() : _sceneManager(std::make_unique<SceneManager>(*this)) {
  g_liveWorlds.push_back(this);
  _previousCurrent = g_current;
  // The world becomes current before its first scene is created, so World::Current() already finds
  // it during that call.
  g_current = this;
  _sceneManager->SetActiveScene(_sceneManager->CreateScene("Untitled", -1));
}

World::~World() {
  CurrentWorldScope scope(this);
  std::erase(g_liveWorlds, this);
  // If this world was current, the scope would restore a pointer to it after its death. The world
  // that was current at construction takes over if it still lives, else none: create A, then B,
  // destroy A, then B, and current ends as null.
  if (scope.restore == this)
    scope.restore =
        std::ranges::find(g_liveWorlds, _previousCurrent) != g_liveWorlds.end() ? _previousCurrent : nullptr;
  // Routines first: their frames may refer to the behaviours about to go.
  _tasks.clear();
  _spareTasks.clear();
  _invokes.clear();
  _sceneManager->UnloadAll(false);
  _templateStore.reset();
  _graveyard.clear();
  _sceneManager.reset();
}

World* World::Current() noexcept {
  return g_current;
}
void World::MakeCurrent() noexcept {
  g_current = this;
}

Scene* World::activeScene() const noexcept {
  return _sceneManager->GetActiveScene();
}
Scene* World::persistentScene() noexcept {
  return _sceneManager->persistentScene();
}

Scene* World::templateStore() noexcept {
  // Created on first use and kept until the world's destructor resets it.
  if (!_templateStore) _templateStore = std::make_unique<Scene>("Templates", -1, false);
  return _templateStore.get();
}

// ---------------------------------------------------------------- frame

void World::Step(float realDelta) {
  if (realDelta < 0.0f) realDelta = 0.0f;
  CurrentWorldScope scope(this);

  _time.frameCount++;
  _time.unscaledDeltaTime = realDelta;
  _time.unscaledTime += realDelta;
  _time.realtimeSinceStartup += realDelta;
  // The cap applies before the time scale: a 1 s hitch at scale 2 gives 1/3 * 2, about 0.67 s of
  // scaled time. The unscaled clocks above take the full second.
  const float dt = std::min(realDelta, _time.maximumDeltaTime) * _time.timeScale;
  _time.deltaTime = dt;
  _time.time += dt;

  _sceneManager->Update();
  RunStarts();

  // Fixed steps: accumulated scaled time, 0.02 s each (deltaTime reads the fixed delta inside,
  // Time::time() the step's own time).
  _time.fixedAccumulator += dt;
  const float fixed = _time.fixedDeltaTime;
  // The small tolerance keeps float rounding from postponing a step that is due. A frame of 0.05 s
  // with steps of 0.02 s runs two and carries 0.01 s over. A fixed delta of 0 runs none.
  while (fixed > 0.0f && _time.fixedAccumulator >= fixed - 1e-6f) {
    _time.fixedAccumulator -= fixed;
    _time.inFixedStep = true;
    _time.deltaTime = fixed;
    _time.fixedTime += fixed;
    RunHook(Behaviour::FixedUpdateHook);
    RunSystems(FramePhase::PhysicsStep);
    // Counted before the routines resume, so a wait begun in this step's FixedUpdate ends within
    // the same step, while one begun during contacts lasts until the next.
    _time.fixedStepCount++;
    RunSystems(FramePhase::PhysicsContacts);
    ResumeRoutines(WaitKind::FixedUpdate);
    _time.inFixedStep = false;
  }
  // The tolerance above can leave the remainder slightly below zero.
  if (_time.fixedAccumulator < 0.0f) _time.fixedAccumulator = 0.0f;
  // Fixed steps overwrote deltaTime; Update and everything after it need the frame's own value
  // again.
  _time.deltaTime = dt;

  RunHook(Behaviour::UpdateHook);
  ResumeRoutines(WaitKind::NextFrame);
  RunInvokes();
  RunSystems(FramePhase::AfterUpdate);
  RunSystems(FramePhase::Tweens);
  // Behaviours enabled since the frame's start start now, so they see this frame's LateUpdate.
  RunStarts();
  RunHook(Behaviour::LateUpdateHook);
  RunSystems(FramePhase::CameraBrain);
  // What the frame destroyed is gone before it is drawn and before end-of-frame routines.
  FlushDestroyQueue();
  RunSystems(FramePhase::Render);
  ResumeRoutines(WaitKind::EndOfFrame);
  FlushDestroyQueue();  // what those routines destroyed
  // Memory of destroyed objects is released only here, after the last pass, so raw pointers held
  // by passes earlier in the frame did not dangle.
  _graveyard.clear();
  Compact();
}

void World::StepFrames(int frames, float realDelta) {
  for (int i = 0; i < frames; ++i) Step(realDelta);
}

void World::StepSeconds(float seconds, float realDelta) {
  // Rounds to the nearest whole frame: 0.1 s at 1/60 s gives 6. realDelta is the divisor and must
  // be above zero; negative seconds run no frame.
  const int frames = static_cast<int>(seconds / realDelta + 0.5f);
  StepFrames(std::max(frames, 0), realDelta);
}

bool World::StepUntil(const std::function<bool()>& predicate, int maxFrames, float realDelta) {
  // The condition is tested before each step, so one that already holds costs no frame, and once
  // more after the last step.
  for (int i = 0; i < maxFrames; ++i) {
    if (predicate()) return true;
    Step(realDelta);
  }
  return predicate();
}

void World::RunHook(Behaviour::Hook hook) {
  // Both tables are indexed by Behaviour::Hook, so their order must follow that enum.
  static constexpr void (Behaviour::*kCalls[Behaviour::HookCount])() = {&Behaviour::FixedUpdate, &Behaviour::Update,
                                                                        &Behaviour::LateUpdate};
  static constexpr const char* kNames[Behaviour::HookCount] = {"FixedUpdate", "Update", "LateUpdate"};
  const auto bit = static_cast<std::uint8_t>(1u << hook);
  std::vector<Behaviour*>& list = _hookLists[hook];
  // Index loop: behaviours enabled during the pass are appended (and skipped, not yet started).
  for (std::size_t i = 0; i < list.size(); ++i) {
    // A pass is mostly waiting for behaviours' memory: ask for the ones a few places ahead early
    // (their virtual table pointer and the flags read here).
    if (i + kHookPrefetchDistance < list.size())
      if (const Behaviour* ahead = list[i + kHookPrefetchDistance]) {
        __builtin_prefetch(ahead);
        __builtin_prefetch(&ahead->_started);
      }
    Behaviour* b = list[i];
    // Null marks a behaviour disabled since the last Compact; one not yet started gets its hooks
    // only after RunStarts has called Start.
    if (!b || !b->_started) continue;
    if (b->_emptyHooks & bit) {  // its first call reached the empty base body: no override
      // Nulling the slot instead of erasing it keeps the stored slot numbers of the others right
      // and this loop's index valid.
      list[i] = nullptr;
      b->_hookSlots[hook] = -1;
      _hookListsDirty = true;
      continue;
    }
    Guarded(kNames[hook], b, [&] { (b->*kCalls[hook])(); });
  }
}

void World::RunStarts() {
  // The size is read on every round, so behaviours enabled by a Start call are appended and
  // started in this same pass.
  for (std::size_t i = 0; i < _pendingStart.size(); ++i) {
    Behaviour* b = _pendingStart[i];
    if (!b) continue;
    // Cleared even when the behaviour is skipped below: one that is disabled now leaves the queue,
    // and enabling it later must be able to queue it again.
    b->_startQueued = false;
    if (b->_started || b->IsDestroyed() || !b->_onEnableCalled) continue;
    // Set before the call, so a Start that throws is not tried again.
    b->_started = true;
    Guarded("Start", b, [&] { b->Start(); });
  }
  _pendingStart.clear();
}

void World::RunSystems(FramePhase phase) {
  // Systems of a phase run in the order they were added; one added to the running phase during the
  // pass still runs in it.
  for (std::size_t i = 0; i < _systems.size(); ++i)
    if (_systems[i].phase == phase && !_systems[i].removed) {
      const auto update = _systems[i].update;  // the list may grow during the call
      (*update)();
    }
}

std::uint64_t World::AddSystem(FramePhase phase, std::function<void()> update) {
  _systems.push_back({_nextSystemId, phase, std::make_shared<const std::function<void()>>(std::move(update))});
  return _nextSystemId++;
}

void World::RemoveSystem(std::uint64_t id) {
  // Cleared now, erased at the end of the frame: the system may be the one running.
  for (auto& s : _systems)
    if (s.id == id) s.removed = true;
}

void World::Compact() {
  if (_hookListsDirty) {
    for (int hook = 0; hook < Behaviour::HookCount; ++hook) {
      std::vector<Behaviour*>& list = _hookLists[hook];
      std::erase(list, nullptr);
      // Slots must match positions again, as OnBehaviourDisabled indexes with them: in A, null, C
      // the slot of C goes from 2 to 1.
      for (std::size_t i = 0; i < list.size(); ++i) list[i]->_hookSlots[hook] = static_cast<int>(i);
    }
    _hookListsDirty = false;
  }
  // Ended tasks are kept for reuse (their frames released), so starting a routine allocates nothing
  // once the world is warm.
  for (auto& t : _tasks) {
    // A null owner marks an ended task. Once kSpareTasks are stored, the rest are freed by the
    // erase below, which also drops the null entries left by the moves.
    if (t->owner != nullptr || _spareTasks.size() >= kSpareTasks) continue;
    *t = detail::RoutineTask{};
    _spareTasks.push_back(std::move(t));
  }
  std::erase_if(_tasks, [](const std::unique_ptr<detail::RoutineTask>& t) { return !t || t->owner == nullptr; });
  std::erase_if(_invokes, [](const std::unique_ptr<Invoke>& i) { return i->dead; });
  std::erase_if(_systems, [](const System& s) { return s.removed; });
}

// ---------------------------------------------------------------- behaviours

void World::OnBehaviourEnabled(Behaviour& b) {
  b._onEnableCalled = true;
  ++_enabledCount;
  for (int hook = 0; hook < Behaviour::HookCount; ++hook) {
    if (b._emptyHooks & (1u << hook)) continue;
    // The slot is the position about to be filled, which lets OnBehaviourDisabled clear the entry
    // without a search.
    b._hookSlots[hook] = static_cast<int>(_hookLists[hook].size());
    _hookLists[hook].push_back(&b);
  }
  // Start is queued once per behaviour: not again after it has run, nor when the behaviour is
  // switched off and on while still waiting.
  if (!b._started && !b._startQueued) {
    b._startQueued = true;
    _pendingStart.push_back(&b);
  }
  // Called after the bookkeeping, so an OnEnable that disables its own behaviour finds slots and
  // counts complete.
  Guarded("OnEnable", &b, [&] { b.OnEnable(); });
}

void World::TearDown(Behaviour& b) {
  // Order matters to game code: OnDisable first, then routines and delayed calls end, and
  // OnDestroy comes last.
  if (b._onEnableCalled) OnBehaviourDisabled(b);
  if (b._routineCount > 0) StopRoutinesOf(b);
  if (b._invokeCount > 0) CancelInvokes(b, nullptr);
  // Replaced by null, not erased, because RunStarts may be looping over this list.
  std::replace(_pendingStart.begin(), _pendingStart.end(), &b, static_cast<Behaviour*>(nullptr));
  // A behaviour that never awoke gets no OnDestroy.
  if (b._awoken) Guarded("OnDestroy", &b, [&] { b.OnDestroy(); });
}

void World::OnBehaviourDisabled(Behaviour& b) {
  b._onEnableCalled = false;
  --_enabledCount;
  for (int hook = 0; hook < Behaviour::HookCount; ++hook) {
    const int slot = std::exchange(b._hookSlots[hook], -1);
    if (slot < 0) continue;
    _hookLists[hook][static_cast<std::size_t>(slot)] = nullptr;
    _hookListsDirty = true;
  }
  Guarded("OnDisable", &b, [&] { b.OnDisable(); });
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Behaviour& owner, Routine routine) {
  if (!routine.Valid()) return {};
  if (!owner.gameObject() || !owner.gameObject()->activeInHierarchy() || owner.IsDestroyed()) {
    Log::Error("Coroutine couldn't be started because the game object '" +
               (owner.gameObject() ? owner.gameObject()->name() : std::string()) + "' is inactive!");
    return {};
  }
  // Reuses an ended task from Compact when there is one, which saves an allocation.
  std::unique_ptr<detail::RoutineTask> task;
  if (_spareTasks.empty()) {
    task = std::make_unique<detail::RoutineTask>();
  } else {
    task = std::move(_spareTasks.back());
    _spareTasks.pop_back();
  }
  task->id = _nextTaskId++;
  task->owner = &owner;
  task->root = std::move(routine);
  task->root.handle().promise().task = task.get();
  task->resumePoint = task->root.handle();
  detail::RoutineTask* raw = task.get();
  _tasks.push_back(std::move(task));
  owner._routineCount++;
  const RoutineHandle handle{raw->id};
  // The routine runs up to its first wait inside this call, so the handle may already refer to a
  // finished routine. The raw pointer stays valid meanwhile, since tasks are recycled only in
  // Compact.
  ResumeTask(*raw);
  return handle;
}

void World::ResumeTask(detail::RoutineTask& task) {
  // Saved because a running routine may start another, which nests this call; the outer one must
  // be current again when it goes on.
  detail::RoutineTask* previous = _currentTask;
  _currentTask = &task;
  task.running = true;
  // SuspendCurrentRoutine sets this again when the routine waits. If it is still None after the
  // resume, nothing would ever wake the task, so it ends.
  task.wait = WaitKind::None;
  auto point = std::exchange(task.resumePoint, {});
  point.resume();
  task.running = false;
  _currentTask = previous;
  if (task.root.Done() || task.stopped || task.wait == WaitKind::None) EndTask(task);
}

void World::EndTask(detail::RoutineTask& task) {
  // Frees the frames and releases the owner's count; the slot is reused once the frame ends.
  if (task.owner) task.owner->_routineCount--;
  // With no owner the task is skipped by ResumeRoutines, matches no stop request and is collected
  // by Compact.
  task.owner = nullptr;
  task.root = Routine();
  task.predicate = nullptr;
}

void World::StopTask(detail::RoutineTask& task) {
  // A coroutine frame must not be destroyed while it executes, so a running task is only flagged;
  // ResumeTask ends it when control comes back.
  if (task.running)
    task.stopped = true;  // ends when it next waits
  else
    EndTask(task);
}

void World::StopRoutine(Behaviour& owner, RoutineHandle handle) {
  for (auto& t : _tasks) {
    if (t->id != handle.id || t->owner != &owner) continue;
    StopTask(*t);
    return;
  }
}

void World::StopRoutinesOf(Behaviour& owner) {
  for (auto& t : _tasks)
    if (t->owner == &owner) StopTask(*t);
}

void World::SuspendCurrentRoutine(std::coroutine_handle<> h, WaitKind kind, double seconds,
                                  std::function<bool()> predicate) {
  // Valid only while ResumeTask is running a routine, as otherwise there is no current task to
  // record the wait in.
  detail::RoutineTask& task = *_currentTask;
  // This may be a coroutine other than the task's root; the wait continues exactly where it was
  // suspended.
  task.resumePoint = h;
  task.wait = kind;
  task.stampFrame = _time.frameCount;
  task.stampFixed = _time.fixedStepCount;
  task.stampPhase = _phaseCounter;
  task.predicate = std::move(predicate);
  if (kind == WaitKind::Seconds)
    task.until = _time.time + seconds;
  else if (kind == WaitKind::SecondsRealtime)
    task.until = _time.realtimeSinceStartup + seconds;
}

void World::ResumeRoutines(WaitKind group) {
  // Numbers each resume pass, whatever its group, so that end-of-frame waits can be compared by
  // pass instead of by frame.
  const std::uint64_t phase = ++_phaseCounter;
  const std::size_t count = _tasks.size();  // routines started during this pass wait for the next
  for (std::size_t i = 0; i < count; ++i) {
    detail::RoutineTask& t = *_tasks[i];
    if (!t.owner || t.running || !t.resumePoint) continue;
    bool ready = false;
    switch (t.wait) {
      case WaitKind::NextFrame:
        // A wait begun in frame 10 ends in frame 11 at the earliest, even if it began before this
        // pass. The timed waits below share this test, so waiting 0 seconds still takes a frame.
        ready = group == WaitKind::NextFrame && t.stampFrame < _time.frameCount;
        break;
      case WaitKind::Seconds:
        ready = group == WaitKind::NextFrame && t.stampFrame < _time.frameCount && _time.time >= t.until;
        break;
      case WaitKind::SecondsRealtime:
        ready =
            group == WaitKind::NextFrame && t.stampFrame < _time.frameCount && _time.realtimeSinceStartup >= t.until;
        break;
      case WaitKind::Until:
        if (group == WaitKind::NextFrame && t.stampFrame < _time.frameCount) {
          // A condition that throws is logged and counts as not met; it is asked again next frame.
          Guarded("a routine's wait condition", t.owner, [&] { ready = t.predicate && t.predicate(); });
        }
        break;
      case WaitKind::FixedUpdate:
        ready = group == WaitKind::FixedUpdate && t.stampFixed < _time.fixedStepCount;
        break;
      case WaitKind::EndOfFrame:
        // A wait begun during Update ends in the same frame. A routine that waits again while pass
        // 8 resumes it is stamped 8, and 8 < 8 fails, so it stays until the next frame's end.
        ready = group == WaitKind::EndOfFrame && t.stampPhase < phase;
        break;
      case WaitKind::None:
        break;
    }
    if (ready && t.owner) ResumeTask(t);
  }
}

// ---------------------------------------------------------------- delayed calls

void World::AddInvoke(Behaviour& owner, std::string name, std::function<void()> call, float delay, float repeat) {
  auto entry = std::make_unique<Invoke>();
  entry->owner = &owner;
  entry->name = std::move(name);
  entry->call = std::move(call);
  // Measured on the scaled clock, so the delay stands still while the time scale is 0. A negative
  // delay counts as 0.
  entry->at = _time.time + std::max(delay, 0.0f);
  entry->repeat = repeat;
  _invokes.push_back(std::move(entry));
  owner._invokeCount++;
}

void World::CancelInvokes(Behaviour& owner, const std::string* name) {
  for (auto& i : _invokes) {
    // A null name cancels all calls of the owner. Dead entries are passed over so that the owner's
    // count drops once per call.
    if (i->dead || i->owner != &owner || (name && i->name != *name)) continue;
    i->dead = true;
    owner._invokeCount--;
  }
}

bool World::HasInvoke(const Behaviour& owner, const std::string& name) const {
  return std::any_of(_invokes.begin(), _invokes.end(),
                     [&](auto& i) { return !i->dead && i->owner == &owner && i->name == name; });
}

void World::RunInvokes() {
  // Calls added by a running call wait for the next frame, even with a delay of 0.
  const std::size_t count = _invokes.size();
  for (std::size_t k = 0; k < count; ++k) {
    Invoke& i = *_invokes[k];
    if (i.dead || _time.time < i.at) continue;
    if (i.repeat > 0.0f) {
      // Advances from the planned time, not from now, so repeats do not drift. An entry runs at
      // most once a frame: due at 1.0 with repeat 0.5, it runs at time 1.7, is due at 1.5 and
      // catches up next frame.
      i.at += i.repeat;
    } else {
      // Marked before the call, so HasInvoke no longer reports it from inside the call.
      i.dead = true;
      i.owner->_invokeCount--;
    }
    auto call = i.call;  // the entry may be cancelled by the call itself
    Behaviour* owner = i.owner;
    Guarded("an invoked call", owner, [&] { call(); });
  }
}

// ---------------------------------------------------------------- destruction

void World::Destroy(Object* object, float delay) {
  if (!object || object->IsDestroyed()) return;
  if (delay > 0.0f) {
    // Holds the control block instead of the object, so an object destroyed by other means before
    // its time is noticed and dropped.
    _delayedDestroys.push_back({object->Control(), _time.time + delay});
    return;
  }
  _destroyQueue.push_back(object->Control());
}

void World::DestroyImmediate(Object* object) {
  if (!object || object->IsDestroyed()) return;
  // Templates belong to the asset database for the whole run; copies are what game code destroys.
  const GameObject* owner = dynamic_cast<GameObject*>(object);
  if (!owner)
    if (auto* c = dynamic_cast<Component*>(object)) owner = c->gameObject();
  if (owner && owner->IsTemplate()) {
    Log::Error("Destroying a template is not allowed: " + owner->name() + "; destroy its copies instead");
    return;
  }
  CurrentWorldScope scope(this);

  if (auto* go = dynamic_cast<GameObject*>(object)) {
    // OnDisable or OnDestroy may ask to destroy this object or a child again. The whole tree is
    // flagged before any callback runs, so such nested requests end here.
    if (go->_destroying) return;
    std::vector<GameObject*> tree;
    CollectTree(go, tree);
    for (GameObject* o : tree) o->_destroying = true;
    go->RefreshActive(false);  // OnDisable for all, routines stopped
    for (GameObject* o : tree) {
      // Indexed with a fresh size each round, since OnDestroy may change the component list.
      for (std::size_t c = 0; c < o->_components.size(); ++c) {
        auto* b = AsBehaviour(o->_components[c].get());
        if (b && !b->IsDestroyed()) TearDown(*b);
      }
    }
    // Detach the root from its parent, then free the tree at the end of the frame.
    Transform* t = go->transform();
    if (t->_parent) {
      // Only the root is unlinked; links inside the tree stay as they were.
      std::erase(t->_parent->_children, t);
      t->_parent = nullptr;
    }
    for (GameObject* o : tree) {
      // The whole tree is marked destroyed before any object is taken out of its scene.
      for (auto& c : o->_components) c->MarkDestroyed();
      o->MarkDestroyed();
    }
    for (GameObject* o : tree) {
      if (auto owned = o->_scene->Release(o)) _graveyard.push_back(std::move(owned));
    }
  } else if (auto* component = dynamic_cast<Component*>(object)) {
    if (dynamic_cast<Transform*>(component)) {
      Log::Error("Destroying the Transform component is not allowed; destroy the GameObject instead");
      return;
    }
    // Teardown precedes the mark, so OnDestroy still runs on a component not yet marked destroyed.
    if (auto* b = AsBehaviour(component)) TearDown(*b);
    component->MarkDestroyed();
    if (GameObject* holder = component->gameObject()) holder->RemoveComponent(component);
  } else {
    // Data assets and other plain objects are owned elsewhere; only their handles go empty.
    object->MarkDestroyed();
  }
}

void World::Keep(std::unique_ptr<Object> graveyardEntry) {
  // Takes ownership, which puts off the object's deletion until the graveyard is cleared.
  _graveyard.push_back(std::move(graveyardEntry));
}

void World::FlushDestroyQueue() {
  if (!_delayedDestroys.empty()) {
    for (auto& d : _delayedDestroys)
      if (d.target->object && _time.time >= d.at) _destroyQueue.push_back(d.target);
    std::erase_if(_delayedDestroys, [&](const DelayedDestroy& d) { return !d.target->object || _time.time >= d.at; });
  }
  // Destroying may queue more (OnDestroy calling Destroy): loop until empty.
  for (std::size_t i = 0; i < _destroyQueue.size(); ++i) {
    // Copied, because a nested Destroy call can grow the queue and move its elements.
    auto control = _destroyQueue[i];
    if (control->object) DestroyImmediate(control->object);
  }
  _destroyQueue.clear();
}

// ---------------------------------------------------------------- free functions

void Destroy(Object* object, float delay) {
  if (World* w = World::Current()) w->Destroy(object, delay);
}

void DestroyImmediate(Object* object) {
  if (World* w = World::Current()) w->DestroyImmediate(object);
}

void DontDestroyOnLoad(GameObject* object) {
  World* w = World::Current();
  if (!object || !w) return;
  GameObject* root = object->transform()->root()->gameObject();
  if (root != object)
    Log::Warning("DontDestroyOnLoad only works for root GameObjects; applied to its root " + root->name());
  // Moves the root rather than the object passed in, so a child given here takes its whole
  // hierarchy along.
  root->MoveToScene(w->persistentScene());
}

}  // namespace Engine
