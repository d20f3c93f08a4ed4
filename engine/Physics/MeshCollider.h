#pragma once
// A collider fitted to the object's renderer: a MeshRenderer's primitive becomes the matching shape
// (cube -> box, sphere, capsule, cylinder, cone; a plane becomes a thin box whose top face is the
// plane), any other renderer a box around its local bounds. Every shape is convex. The renderer is
// read when the collider attaches; call RefreshShape() after changing the primitive.
#include "engine/Physics/Collider.h"

namespace Engine {

class MeshCollider final : public Collider {
public:
  // Kept for content written for engines that distinguish them; our shapes are always convex.
  bool convex = true;

  void RefreshShape() { ShapeChanged(); }

  [[nodiscard]] ColliderShape Shape() const override;
  static void Reflect(TypeBuilder<MeshCollider>& t);

  void OnEnable() override;
};

}  // namespace Engine
