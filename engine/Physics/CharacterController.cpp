#include "engine/Physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Reflection/Reflection.h"

ENGINE_REGISTER_TYPE(Engine::CharacterController, "CharacterController")

namespace Engine {
namespace {

constexpr int kSlideIterations = 4;
const glm::vec3 kControllerUp(0.0f, 1.0f, 0.0f);

struct MoveContext {
  PhysicsWorld& physics;
  PhysicsHandle handle;
  float skin;
  float cosLimit;  // cosine of the slope limit: flatter surfaces (larger normal.y) are walkable
  float stepTop;   // world height up to which a touched point counts as a step, not a wall
};

// How far to travel along `dir` towards a hit `distance` away so that the gap, measured along the
// surface normal, is the skin width.
float Advance(float distance, glm::vec3 dir, glm::vec3 normal, float skin) {
  const float facing = std::max(-glm::dot(dir, normal), 0.05f);
  return std::max(0.0f, distance - skin / facing);
}

// Collide and slide. In the sideways pass, surfaces steeper than the slope limit and touches above
// the step height are walls: their normal is flattened so sliding along them never climbs.
glm::vec3 Slide(const MoveContext& ctx, glm::vec3 p, glm::vec3 motion, bool sideways, CollisionFlags& flags) {
  glm::vec3 remaining = motion;
  glm::vec3 previous(0.0f);
  bool havePrevious = false;
  for (int i = 0; i < kSlideIterations; ++i) {
    const float length = glm::length(remaining);
    if (length < 1e-6f) break;
    const glm::vec3 dir = remaining / length;
    const PhysicsWorld::SweepResult hit = ctx.physics.SweepController(ctx.handle, p, p + remaining);
    if (!hit.hit) {
      p += remaining;
      break;
    }
    glm::vec3 n = hit.normal;
    const float travel = Advance(hit.fraction * length, dir, n, ctx.skin);
    p += dir * travel;
    if (sideways) {
      const bool walkable = n.y >= ctx.cosLimit && hit.point.y <= ctx.stepTop;
      if (!walkable) {
        n.y = 0.0f;
        if (glm::dot(n, n) < 1e-8f) break;
        n = glm::normalize(n);
        flags = flags | CollisionFlags::Sides;
      }
    }
    glm::vec3 leftover = dir * (length - travel);
    leftover -= n * glm::dot(leftover, n);
    if (havePrevious && glm::dot(leftover, previous) < 0.0f) {
      // Into a crease between two surfaces: follow the crease, or stop in a corner.
      glm::vec3 crease = glm::cross(previous, n);
      if (glm::dot(crease, crease) < 1e-10f) break;
      crease = glm::normalize(crease);
      leftover = crease * glm::dot(leftover, crease);
      if (sideways && std::abs(crease.y) > 0.99f) break;
    }
    if (glm::dot(leftover, motion) <= 0.0f) break;  // never slide back against the intent
    previous = n;
    havePrevious = true;
    remaining = leftover;
  }
  return p;
}

struct Attempt {
  glm::vec3 centre;
  CollisionFlags flags = CollisionFlags::None;
  bool grounded = false;
  glm::vec3 groundNormal{0.0f, 1.0f, 0.0f};
};

}  // namespace

void CharacterController::SetRadius(float value) {
  if (_radius == value) return;
  _radius = value;
  ShapeChanged();
}

void CharacterController::SetHeight(float value) {
  if (_height == value) return;
  _height = value;
  ShapeChanged();
}

void CharacterController::SetCenter(glm::vec3 value) {
  if (_center == value) return;
  _center = value;
  ShapeChanged();
}

ColliderShape CharacterController::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.center = _center;
  shape.radius = std::abs(_radius);
  shape.height = std::abs(_height);
  shape.direction = CapsuleDirection::Y;
  return shape;
}

// Three passes: up (the move's rise plus the step offset), sideways (collide and slide), down (the
// move's fall, undoing the step lift, plus a snap while grounded). A step that lands on ground too
// steep or too high is undone and the move is redone without the lift.
CollisionFlags CharacterController::Move(glm::vec3 motion) {
  auto world = physics();
  const PhysicsHandle handle = physicsHandle();
  if (!world || !world->IsColliderLive(handle)) {
    Log::Error("CharacterController.Move called on inactive controller");
    return CollisionFlags::None;
  }
  if (glm::length(motion) < minMoveDistance) return _flags;

  Transform& t = *transform();
  const glm::vec3 start = t.TransformPoint(_center);
  const PhysicsWorld::CapsuleSize size = world->ControllerSize(handle);
  const float skin = std::max(skinWidth, 1e-3f);
  const float step = std::max(stepOffset, 0.0f);
  const float cosLimit = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
  const bool wasGrounded = _grounded;
  // Everything the sweeps below could reach: the motion, the step lift and snap, the skin, and a
  // push out of an overlap.
  const float reach = glm::length(motion) + 2.0f * step + 4.0f * skin + size.radius + 0.05f;
  const auto sameInputs = [&](const Rest& r) {
    return r.valid && r.motion == motion && r.start == start && r.grounded == wasGrounded &&
           r.slopeLimit == slopeLimit && r.stepOffset == stepOffset && r.skinWidth == skinWidth &&
           r.radius == size.radius && r.halfHeight == size.halfHeight;
  };
  if (sameInputs(_rest) && world->ControllerSurroundingsUnchanged(handle)) {
    // Standing still with nothing new around: the sweeps would end where they start again.
    t.SetPosition(t.position());
    world->ControllerMoved(handle);
    _flags = _rest.flags;
    _velocity = glm::vec3(0.0f);
    return _flags;
  }

  const glm::vec3 from = world->DepenetrateController(handle, start);
  const glm::vec3 sideways(motion.x, 0.0f, motion.z);
  const float up = std::max(motion.y, 0.0f);
  const float down = std::max(-motion.y, 0.0f);
  const float footY = from.y - size.halfHeight;
  const MoveContext ctx{*world, handle, skin, cosLimit, footY + step + 1e-3f};

  auto attempt = [&](float lift) {
    Attempt result{from};
    glm::vec3 p = from;
    // Up.
    float risen = 0.0f;
    if (const float rise = up + lift; rise > 0.0f) {
      const PhysicsWorld::SweepResult hit = world->SweepController(handle, p, p + kControllerUp * rise);
      risen = hit.hit ? Advance(hit.fraction * rise, kControllerUp, hit.normal, skin) : rise;
      p.y += risen;
      if (hit.hit && up > 0.0f) result.flags = result.flags | CollisionFlags::Above;
    }
    const float liftGained = std::max(0.0f, risen - up);
    // Sideways.
    p = Slide(ctx, p, sideways, true, result.flags);
    // Down: the fall, the lift back, and a snap distance while walking on the ground.
    const float mandatory = down + liftGained;
    const bool snapping = wasGrounded && up <= 0.0f;
    const float probe = mandatory + (snapping ? std::max(step, 2.0f * skin) : 2.0f * skin);
    const PhysicsWorld::SweepResult hit = world->SweepController(handle, p, p - kControllerUp * probe);
    if (hit.hit) {
      const float travel = Advance(hit.fraction * probe, -kControllerUp, hit.normal, skin);
      p.y -= travel;
      if (hit.normal.y > 1e-3f) {
        result.grounded = true;
        result.groundNormal = hit.normal;
        result.flags = result.flags | CollisionFlags::Below;
      }
      // Too steep to stand on: what is left of the fall slides down the surface.
      if (hit.normal.y < cosLimit && mandatory > travel) {
        glm::vec3 rest(0.0f, -(mandatory - travel), 0.0f);
        rest -= hit.normal * glm::dot(rest, hit.normal);
        p = Slide(ctx, p, rest, false, result.flags);
      }
    } else {
      p.y -= mandatory;
    }
    result.centre = p;
    return result;
  };

  const float lift = (glm::dot(sideways, sideways) > 1e-12f && motion.y <= 0.0f) ? step : 0.0f;
  Attempt result = attempt(lift);
  if (lift > 0.0f) {
    const float climbed = result.centre.y - from.y;
    const bool badGround = !result.grounded || result.groundNormal.y < cosLimit;
    if ((climbed > 1e-4f && badGround) || climbed > step + 1e-3f) result = attempt(0.0f);
  }

  t.SetPosition(t.position() + (result.centre - start));
  world->ControllerMoved(handle);
  _grounded = result.grounded;
  _flags = result.flags;
  const float dt = Time::deltaTime();
  _velocity = dt > 0.0f ? (result.centre - start) / dt : glm::vec3(0.0f);
  _rest.valid = result.centre == start && result.grounded == wasGrounded;
  if (_rest.valid) {
    _rest = {true, motion, start, slopeLimit, stepOffset, skinWidth, size.radius, size.halfHeight, _grounded, _flags};
    world->RememberControllerSurroundings(handle, start, reach);
  }
  return _flags;
}

void CharacterController::OnDisable() {
  _grounded = false;
  _rest.valid = false;
  _velocity = glm::vec3(0.0f);
  Collider::OnDisable();
}

void CharacterController::Reflect(TypeBuilder<CharacterController>& t) {
  t.Base<Collider>()
      .Field("radius", &CharacterController::_radius)
      .NonNegative()
      .Field("height", &CharacterController::_height)
      .NonNegative()
      .Field("center", &CharacterController::_center)
      .Field("slopeLimit", &CharacterController::slopeLimit)
      .Field("stepOffset", &CharacterController::stepOffset)
      .Field("skinWidth", &CharacterController::skinWidth)
      .NonNegative()
      .Field("minMoveDistance", &CharacterController::minMoveDistance)
      .NonNegative();
}

}  // namespace Engine
