#pragma once
// The running game: scenes, the frame loop, routines, delayed calls and the destroy queue.
// Frame order: time -> pending Starts -> fixed steps (FixedUpdate, physics, contacts, routines
// waiting for the fixed step) -> Update -> routines waiting a frame, seconds or a condition ->
// delayed calls -> animators, agents -> tweens -> pending Starts of behaviours enabled so far this
// frame -> LateUpdate -> camera -> destroy queue -> render -> end-of-frame routines -> destroy queue
// (what those routines destroyed).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Time.h"

namespace Engine {

class GameObject;
class Object;
class Scene;
class SceneManager;

// Engine services plugged into the frame at fixed points.
enum class FramePhase {
  PhysicsStep,      // once per fixed step, after FixedUpdate
  PhysicsContacts,  // once per fixed step, after the physics step
  AfterUpdate,      // animators, navigation agents (in order of registration)
  Tweens,           // after every AfterUpdate system, before LateUpdate
  CameraBrain,
  Render,
};

namespace detail {
struct RoutineTask;
}  // namespace detail

class World {
public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that engine calls (Time, Destroy, Instantiate, GameObject::Create) act on. A new
  // world becomes current; a destroyed current world hands back to the one current before it,
  // if that one still exists (else none is current).
  [[nodiscard]] static World* Current() noexcept;
  void MakeCurrent() noexcept;

  // Runs one frame with the given real time step in seconds.
  void Step(float realDelta);
  void StepFrames(int frames, float realDelta = 1.0f / 60.0f);
  void StepSeconds(float seconds, float realDelta = 1.0f / 60.0f);
  // Steps until the predicate holds (checked before each frame); false if `maxFrames` ran out.
  bool StepUntil(const std::function<bool()>& predicate, int maxFrames, float realDelta = 1.0f / 60.0f);

  [[nodiscard]] TimeState& time() noexcept { return _time; }
  [[nodiscard]] int targetFrameRate() const noexcept { return _targetFrameRate; }
  void SetTargetFrameRate(int fps) noexcept { _targetFrameRate = fps; }

  // Scenes
  [[nodiscard]] SceneManager& scenes() noexcept { return *_sceneManager; }
  [[nodiscard]] Scene* activeScene() const noexcept;
  [[nodiscard]] Scene* persistentScene() noexcept;  // holds objects marked DontDestroyOnLoad
  [[nodiscard]] Scene* templateStore() noexcept;    // never runs; holds loaded templates

  // Destruction: Destroy takes effect after LateUpdate, before render and end-of-frame routines
  // (or after `delay` scaled seconds), DestroyImmediate at once. Destroying a GameObject destroys its children and
  // components.
  void Destroy(Object* object, float delay = 0.0f);
  void DestroyImmediate(Object* object);

  std::uint64_t AddSystem(FramePhase phase, std::function<void()> update);
  void RemoveSystem(std::uint64_t id);

  // Numbers for tests and benchmarks.
  [[nodiscard]] std::size_t LiveBehaviourCount() const noexcept { return _enabledCount; }
  [[nodiscard]] std::size_t RoutineCount() const noexcept { return _tasks.size(); }

private:
  // The bookkeeping behind Behaviour, GameObject and routines; game code goes through those.
  friend class Behaviour;
  friend class GameObject;
  friend class Routine;
  friend void detail::SuspendCurrent(std::coroutine_handle<> h, WaitKind kind, double seconds,
                                     std::function<bool()> predicate);

  void OnBehaviourEnabled(Behaviour& b);
  void OnBehaviourDisabled(Behaviour& b);
  // Everything a destroyed behaviour leaves behind, ending with its OnDestroy.
  void TearDown(Behaviour& b);
  RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
  void StopRoutine(Behaviour& owner, RoutineHandle handle);
  void StopRoutinesOf(Behaviour& owner);
  void AddInvoke(Behaviour& owner, std::string name, std::function<void()> call, float delay, float repeat);
  void CancelInvokes(Behaviour& owner, const std::string* name);
  [[nodiscard]] bool HasInvoke(const Behaviour& owner, const std::string& name) const;
  void SuspendCurrentRoutine(std::coroutine_handle<> h, WaitKind kind, double seconds, std::function<bool()> predicate);
  [[nodiscard]] detail::RoutineTask* CurrentTask() const noexcept { return _currentTask; }
  // Frees objects destroyed this frame whose memory was kept so running code could finish.
  void Keep(std::unique_ptr<Object> graveyardEntry);

  struct Invoke;
  struct DelayedDestroy {
    std::shared_ptr<ObjectControl> target;
    double at;
  };
  struct System {
    std::uint64_t id;
    FramePhase phase;
    // Shared, so a call can hold it while the list grows without copying the callable.
    std::shared_ptr<const std::function<void()>> update;
    bool removed = false;
  };

  void RunStarts();
  void RunHook(Behaviour::Hook hook);
  void ResumeTask(detail::RoutineTask& task);
  void StopTask(detail::RoutineTask& task);
  void EndTask(detail::RoutineTask& task);
  void ResumeRoutines(WaitKind kind);
  void RunInvokes();
  void RunSystems(FramePhase phase);
  void Compact();
  void FlushDestroyQueue();

  TimeState _time;
  int _targetFrameRate = -1;
  std::unique_ptr<SceneManager> _sceneManager;
  std::unique_ptr<Scene> _templateStore;
  // Per hook, the enabled behaviours of active objects that override it, in order of enabling.
  std::vector<Behaviour*> _hookLists[Behaviour::HookCount];
  bool _hookListsDirty = false;
  std::size_t _enabledCount = 0;
  std::vector<Behaviour*> _pendingStart;
  std::vector<std::unique_ptr<detail::RoutineTask>> _tasks;
  static constexpr std::size_t kSpareTasks = 512;
  std::vector<std::unique_ptr<detail::RoutineTask>> _spareTasks;  // ended tasks, reset, for reuse
  detail::RoutineTask* _currentTask = nullptr;
  std::uint64_t _nextTaskId = 1;
  std::uint64_t _phaseCounter = 1;
  std::vector<std::unique_ptr<Invoke>> _invokes;
  std::vector<std::shared_ptr<ObjectControl>> _destroyQueue;
  std::vector<DelayedDestroy> _delayedDestroys;
  std::vector<std::unique_ptr<Object>> _graveyard;
  std::vector<System> _systems;
  std::uint64_t _nextSystemId = 1;
  World* _previousCurrent = nullptr;
};

// Engine calls on the current world.
void Destroy(Object* object, float delay = 0.0f);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject* object);

}  // namespace Engine
