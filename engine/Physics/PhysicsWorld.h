#pragma once
// The physics service behind the physics components: one Bullet world per Engine::World, shared by
// every live scene of it (objects moved to the persistent scene keep colliding with the active
// scene, and queries have no scene argument). Internal to engine/Physics: game code uses the
// components and `Physics::`; only engine/Physics sources include this header (it pulls in Bullet).
//
// Lifetime: created on first use and owned by the two frame systems it registers with its World
// (PhysicsStep, PhysicsContacts), so it lives exactly as long as that World. Components keep a
// weak pointer to it and a generation-checked handle into it.
//
// Frame: PhysicsStep = flush pending attachments -> copy moved transforms into Bullet (static,
// kinematic, triggers, controllers, teleported dynamic bodies) -> one stepSimulation(dt, 0) ->
// write dynamic bodies back to their transforms -> refresh their bounds -> diff trigger overlaps
// (each broadphase candidate confirmed with contactPairTest) and touching contact pairs into
// buffered events. PhysicsContacts = deliver the buffered events, checking both handles first.
// Nothing here calls game code while Bullet runs; attaching, detaching, moving and querying are
// refused (with an error) during that window.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Core/Object.h"
#include "engine/Physics/Broadphase.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Collision.h"
#include "engine/Physics/PhysicsTypes.h"
#include "engine/Render/Bounds.h"

namespace Engine {

class CharacterController;
class GameObject;
class Rigidbody;
class Transform;
class World;

class PhysicsWorld {
public:
  // What a collision object stands for (stored in its user index 2).
  enum class ObjectKind : int { Static = 0, Trigger = 1, Body = 2, Controller = 3 };

  // A transform's world pose computed in one walk up the hierarchy, with the same arithmetic as
  // Transform::position() (so an unchanged transform gives bit-identical numbers).
  struct Pose {
    glm::vec3 position{0.0f};  // of the transform
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};  // lossy
    glm::vec3 point{0.0f};  // a local point (the collider's centre) in world space
    bool operator==(const Pose&) const = default;
  };
  [[nodiscard]] static Pose PoseOf(const Transform& transform, glm::vec3 localPoint);
  // The same relative to an ancestor's space (the ancestor's own pose left out).
  [[nodiscard]] static Pose ChainPose(const Transform& transform, const Transform* ancestor, glm::vec3 localPoint);

  // The physics of `world`, created on first use.
  [[nodiscard]] static std::shared_ptr<PhysicsWorld> Of(World& world);
  // The physics of World::Current(); null without a current world.
  [[nodiscard]] static std::shared_ptr<PhysicsWorld> OfCurrent();

  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- colliders (CharacterController included) ---
  [[nodiscard]] PhysicsHandle AttachCollider(Collider& collider);
  // Forgets the collider's trigger overlaps without exits (only a real separation is one).
  void DetachCollider(PhysicsHandle handle);
  // Shape, trigger flag or centre changed: rebuilt at the next flush.
  void ColliderChanged(PhysicsHandle handle);
  [[nodiscard]] Bounds ColliderBounds(PhysicsHandle handle);
  [[nodiscard]] bool IsColliderLive(PhysicsHandle handle) const noexcept;

  // --- rigid bodies ---
  [[nodiscard]] PhysicsHandle AttachBody(Rigidbody& body);
  void DetachBody(PhysicsHandle handle);
  [[nodiscard]] bool IsBodyLive(PhysicsHandle handle) const noexcept;
  // Mass, drag, constraints or gravity flag changed.
  void BodySettingsChanged(PhysicsHandle handle);
  // Remove, flip the flag, mass 0 while kinematic, inertia, activation, add back.
  void SetBodyKinematic(PhysicsHandle handle, bool kinematic);
  [[nodiscard]] glm::vec3 BodyVelocity(PhysicsHandle handle);
  void SetBodyVelocity(PhysicsHandle handle, glm::vec3 velocity);
  [[nodiscard]] glm::vec3 BodyAngularVelocity(PhysicsHandle handle);
  void SetBodyAngularVelocity(PhysicsHandle handle, glm::vec3 velocity);
  void AddBodyForce(PhysicsHandle handle, glm::vec3 force, ForceMode mode);
  void AddBodyTorque(PhysicsHandle handle, glm::vec3 torque, ForceMode mode);
  [[nodiscard]] glm::vec3 BodyPosition(PhysicsHandle handle);
  [[nodiscard]] glm::quat BodyRotation(PhysicsHandle handle);
  // Moves the body at the next step: kinematic bodies travel (pushing what is in the way),
  // dynamic bodies are placed there.
  void MoveBody(PhysicsHandle handle, const glm::vec3* position, const glm::quat* rotation);
  void SleepBody(PhysicsHandle handle);
  void WakeBody(PhysicsHandle handle);
  [[nodiscard]] bool IsBodySleeping(PhysicsHandle handle);

  // --- character controllers (the handle is the controller's collider handle) ---
  struct SweepResult {
    bool hit = false;
    float fraction = 1.0f;
    glm::vec3 normal{0.0f};
    glm::vec3 point{0.0f};
  };
  struct CapsuleSize {
    float radius = 0.5f;
    float halfHeight = 1.0f;  // centre to the end of a hemisphere
  };
  [[nodiscard]] CapsuleSize ControllerSize(PhysicsHandle handle);
  // Sweeps the controller's capsule between two centre positions against static and kinematic
  // geometry on layers the controller collides with; hits it moves away from are ignored.
  [[nodiscard]] SweepResult SweepController(PhysicsHandle handle, glm::vec3 from, glm::vec3 to);
  // Pushes the capsule centred at `at` out of what it overlaps (a few iterations).
  [[nodiscard]] glm::vec3 DepenetrateController(PhysicsHandle handle, glm::vec3 at);
  // Reads the controller's pose back from its transform after a move.
  void ControllerMoved(PhysicsHandle handle);
  // What a controller's moves can touch around `centre` (the objects its sweeps test, with their
  // poses, shapes and filters), remembered after a move that changed nothing. A later move with
  // the same inputs can only change nothing again while this is still the same.
  void RememberControllerSurroundings(PhysicsHandle handle, glm::vec3 centre, float reach);
  [[nodiscard]] bool ControllerSurroundingsUnchanged(PhysicsHandle handle);

  // --- queries (see Physics.h for the contracts) ---
  int OverlapSphere(glm::vec3 center, float radius, std::span<Collider*> results, int layerMask, bool hitTriggers);
  int OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat orientation, std::span<Collider*> results,
                 int layerMask, bool hitTriggers);
  int Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::span<RaycastHit> results, int layerMask,
              bool hitTriggers);
  // Copies every transform into Bullet now (queries otherwise see the poses of the last step).
  void SyncTransforms();

  [[nodiscard]] glm::vec3 gravity() const noexcept { return _gravity; }
  void SetGravity(glm::vec3 gravity);

  // --- frame systems ---
  void Step();
  void DispatchContacts();
  // Test seam: called inside the step, while changes are refused, so tests can show the refusal.
  void SetInsideStepHook(std::function<void()> hook) { _insideStepHook = std::move(hook); }

  // Numbers for tests and benchmarks.
  [[nodiscard]] int ColliderCount() const noexcept { return _liveColliders; }
  [[nodiscard]] int BodyCount() const noexcept { return _liveBodies; }
  [[nodiscard]] int PendingEventCount() const noexcept { return static_cast<int>(_events.size()); }
  // Capsule sweeps made for character controllers so far.
  [[nodiscard]] std::uint64_t ControllerSweepCount() const noexcept { return _controllerSweeps; }
  [[nodiscard]] btDiscreteDynamicsWorld& bullet() noexcept { return *_dynamics; }

  // Maps a collision object and compound child index to a collider slot (-1 when none).
  [[nodiscard]] int ColliderSlotOf(const btCollisionObject* object, int childIndex) const;
  [[nodiscard]] int SlotLayer(int slot) const noexcept { return _colliders[static_cast<std::size_t>(slot)].layer; }

private:
  enum class Placement { None, Static, Trigger, BodyChild, Controller };

  struct Overlap {
    std::uint64_t serial;
    int slot;
    bool operator<(const Overlap& o) const noexcept { return serial < o.serial; }
    bool operator==(const Overlap& o) const noexcept { return serial == o.serial; }
  };

  struct ColliderSlot {
    std::uint32_t generation = 0;
    bool alive = false;
    bool queued = false;            // waiting in _pending for placement
    Collider* component = nullptr;  // valid while alive: detaching always precedes destruction
    CharacterController* controller = nullptr;
    std::uint64_t serial = 0;  // attachment order; never reused within a world
    Placement placement = Placement::None;
    int body = -1;        // body slot when a body child
    int childIndex = -1;  // in the body's compound; -1 when the body uses this shape directly
    int layer = 0;
    int ownerKey = -1;  // nearest body (2b) or controller (2c+1) above it; pairs within one owner are skipped
    ColliderShape desc;
    glm::vec3 builtScale{1.0f};
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // static object, trigger ghost or controller object
    Pose pose;
    Pose relative;                  // body children: pose in the body's space, from local values only
    glm::vec3 childPosition{0.0f};  // in the body's (unscaled) frame, as Bullet holds it
    glm::quat childRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float capsuleRadius = 0.0f;  // controllers: the built capsule
    float capsuleHalfHeight = 0.0f;
    // Controllers: the surroundings remembered by RememberControllerSurroundings.
    struct Near {
      const btCollisionObject* object;
      const btCollisionShape* shape;
      btTransform transform;
      int group;
      int mask;
      bool operator==(const Near& o) const {
        return object == o.object && shape == o.shape && transform == o.transform && group == o.group && mask == o.mask;
      }
    };
    std::vector<Near> near;
    bool nearValid = false;
    glm::vec3 nearCentre{0.0f};
    float nearReach = 0.0f;
    std::uint64_t nearMatrixVersion = 0;
    std::vector<Overlap> inside;  // triggers: colliders inside, sorted by serial
    int insideCount = 0;          // number of triggers holding this collider
    int touchCount = 0;           // number of contact pairs holding this collider
  };

  struct BodySlot {
    std::uint32_t generation = 0;
    bool alive = false;
    bool dirty = false;
    bool inWorld = false;
    Rigidbody* component = nullptr;
    std::uint64_t serial = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> empty;  // for a body without solid colliders
    std::vector<int> children;                // solid collider slots in compound order (serial order)
    int riders = 0;                           // triggers placed with this body as their owner
    int group = 0;
    int mask = 0;
    Pose pose;                    // of the body's transform as last synced
    Pose seen;                    // of the body's transform at the start of this sync
    std::uint64_t seenStamp = 0;  // transform change stamps up to this one are in `seen`; 0: unknown
    int writeDepth = -1;          // its depth in _writeOrder; -1: not listed
    glm::vec3 preStepVelocity{0.0f};
    bool activeBeforeStep = false;
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    glm::vec3 movePosition{0.0f};
    glm::quat moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  enum class EventKind { TriggerEnter, TriggerExit, CollisionEnter };
  struct PendingEvent {
    EventKind kind = EventKind::TriggerEnter;
    Ref<Collider> a;  // the trigger for trigger events
    Ref<Collider> b;
    glm::vec3 relativeVelocity{0.0f};  // of b relative to a
    int contactCount = 0;
    std::array<glm::vec3, Collision::kMaxContacts> points{};
    std::array<glm::vec3, Collision::kMaxContacts> normals{};  // from b towards a
    std::array<float, Collision::kMaxContacts> separations{};
  };

  // A touching pair of colliders, by attachment serials (lo < hi).
  struct PairKey {
    std::uint64_t lo;
    std::uint64_t hi;
    bool operator==(const PairKey&) const = default;
  };
  struct PairKeyHash {
    std::size_t operator()(const PairKey& k) const noexcept {
      return static_cast<std::size_t>((k.lo * 0x9E3779B97F4A7C15ull) ^ (k.hi + 0x632BE59BD9B4E019ull + (k.lo << 6)));
    }
  };
  struct PairState {
    int slotLo;
    int slotHi;
    std::uint64_t stamp;  // the contact pass that last saw it
  };

  struct QueryHit {
    std::uint64_t serial;
    int slot;
    float distance;
    glm::vec3 point;
    glm::vec3 normal;
  };

  // Placement
  void Flush();
  void RefuseDuringStep(const char* what) const;
  void Queue(int slot);
  void Place(int slot);
  void Unplace(int slot);
  void BuildColliderShape(ColliderSlot& slot, const Pose& pose);
  void ResolveOwner(const ColliderSlot& slot, int& body, int& ownerKey) const;
  void RebuildBody(int body);
  void RemoveBodyFromWorld(BodySlot& body);
  void AddBodyToWorld(BodySlot& body);
  void ApplyBodySettings(BodySlot& body);
  void RequeueBodyColliders(int body);
  void RefreshFilters();
  [[nodiscard]] int GroupOf(int layer) const noexcept;
  [[nodiscard]] int MaskOf(int layer) const noexcept;
  [[nodiscard]] ColliderSlot* ColliderAt(PhysicsHandle handle);
  [[nodiscard]] BodySlot* BodyAt(PhysicsHandle handle);
  [[nodiscard]] btRigidBody* DynamicBody(PhysicsHandle handle);

  // Stepping
  void SyncIn();
  void SyncStaticLike(int index);
  void SyncBody(int index);
  void WriteBack();
  void WriteBackBody(int body);
  void CollectTriggers();
  void CollectContacts();
  void QueueTriggerEvent(EventKind kind, int triggerSlot, int otherSlot);
  void ForgetOverlaps(int slot);
  [[nodiscard]] glm::vec3 VelocityOfSlot(int slot) const;

  // Queries
  // The query volume: a sphere (radius) or an oriented box (half extents), as a collision object
  // for the shapes tested by Bullet.
  struct QueryVolume {
    bool box = false;
    btTransform transform;
    btScalar radius = 0;
    btVector3 halfExtents{0, 0, 0};
    btCollisionObject* object = nullptr;
  };
  // What the exact overlap test reads of a shape, copied out of it so that a query over static
  // colliders and triggers never touches their Bullet objects' poses or shapes.
  struct QueryShape {
    int type = -1;  // Bullet's shape type; -1: none copied
    int upAxis = 1;
    btScalar radius = 0;             // sphere, capsule
    btScalar halfHeight = 0;         // capsule
    btVector3 halfExtents{0, 0, 0};  // box and cylinder, margin included
    [[nodiscard]] static QueryShape Of(const btCollisionShape& shape);
  };
  int OverlapQuery(const QueryVolume& query, std::span<Collider*> results, int layerMask, bool hitTriggers);
  // -1 when the closed forms do not cover the pair (Bullet's pair test decides then).
  [[nodiscard]] static int OverlapsClosedForm(const QueryVolume& query, const QueryShape& shape,
                                              const btTransform& transform);
  [[nodiscard]] bool Overlaps(const QueryVolume& query, const btCollisionShape* shape, const btTransform& transform);
  void Deliver(const PendingEvent& event);

  World* _world;
  std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  std::unique_ptr<Broadphase> _broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
  std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;
  std::unique_ptr<btOverlapFilterCallback> _filter;
  std::unique_ptr<btGhostPairCallback> _ghostCallback;

  std::vector<ColliderSlot> _colliders;
  // Per slot, what queries read of each candidate, packed apart from the large slots.
  struct SlotInfo {
    std::uint64_t serial = 0;
    Engine::Collider* component = nullptr;
    // Static colliders and triggers: their pose and shape as their Bullet object holds them.
    btTransform transform = btTransform::getIdentity();
    QueryShape shape;
  };
  void RememberQueryPose(int slot);
  std::vector<SlotInfo> _slotInfo;
  // Per slot, what the sync before each step reads of every collider, packed apart from the large
  // slots: the walk over thousands of unmoved colliders then touches a few bytes of each.
  enum class SyncRole : std::uint8_t {
    Skip,       // dead, unplaced or waiting for placement
    Follow,     // static, trigger or controller: follows its transform
    BodyChild,  // follows its body; only its layer is checked in the walk
  };
  struct SyncInfo {
    const Transform* transform = nullptr;
    const GameObject* gameObject = nullptr;
    // Transform change stamps up to this one are reflected in the slot's `pose` (or `relative`);
    // 0: unknown.
    std::uint64_t poseStamp = 0;
    int layer = 0;
    SyncRole role = SyncRole::Skip;
    bool underBody = false;  // triggers: a rigid body sits on the chain above, so the step can move it
  };
  void RefreshSyncRole(int slot);
  std::vector<SyncInfo> _syncInfo;
  std::vector<int> _freeColliders;
  std::vector<BodySlot> _bodies;
  std::vector<int> _freeBodies;
  std::vector<int> _pending;      // collider slots waiting for placement
  std::vector<int> _dirtyBodies;  // body slots waiting for a rebuild
  std::vector<int> _triggers;     // trigger slots in serial order
  std::vector<int> _controllerSlots;
  // Bullet's updateAabbs over the objects that can be awake only; the scratch holds them.
  void UpdateAwakeAabbs();
  struct AwakeObject {
    int worldIndex;  // the sort key, read once from the object
    btCollisionObject* object;
  };
  std::vector<AwakeObject> _awakeScratch;
  // Body slots, parents before children: per hierarchy depth, in serial order. Kept up to date
  // entry by entry (pooled objects switch bodies on and off many times a frame); a removed entry
  // leaves a gap (body -1) until gaps are half of its depth's list.
  struct WriteEntry {
    std::uint64_t serial;
    int body;
  };
  std::vector<std::vector<WriteEntry>> _writeOrder;
  std::vector<int> _writeGaps;
  void ListForWrite(int body);
  void UnlistForWrite(int body);
  std::uint64_t _nextSerial = 1;
  std::uint64_t _matrixVersion = 0;
  int _liveColliders = 0;
  int _liveBodies = 0;
  bool _inStep = false;
  std::function<void()> _insideStepHook;
  glm::vec3 _gravity{0.0f, -9.81f, 0.0f};

  using TouchMap = std::unordered_map<PairKey, PairState, PairKeyHash>;
  TouchMap _touching;  // looked up only, never iterated for events
  static constexpr std::size_t kSpareTouchNodes = 256;
  std::vector<TouchMap::node_type> _spareTouchNodes;
  void RememberTouch(const PairKey& key, const PairState& state);
  TouchMap::iterator ForgetTouch(TouchMap::iterator it);
  std::uint64_t _contactStamp = 0;
  std::vector<PendingEvent> _events;
  std::vector<Overlap> _overlapScratch;
  std::vector<int> _slotScratch;
  std::vector<QueryHit> _hitScratch;
  std::vector<Engine::Collider*> _componentScratch;
  std::vector<const btCollisionObject*> _candidateScratch;
  void CollectControllerSurroundings(const ColliderSlot& slot, glm::vec3 centre, float reach,
                                     std::vector<ColliderSlot::Near>& out);
  std::vector<ColliderSlot::Near> _nearScratch;
  std::uint64_t _controllerSweeps = 0;
  std::vector<std::unique_ptr<btCollisionShape>> _retiredShapes;  // freed once no body refers to them
};

}  // namespace Engine
