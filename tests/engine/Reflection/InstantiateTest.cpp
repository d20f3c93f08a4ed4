/*
 * Checks how object trees are copied, how weak references behave when their target is destroyed,
 * and how transforms combine poses. Instantiate duplicates a tree and redirects references that
 * point inside it to the matching copies, while references to outside objects and assets keep
 * their target. Linked supplies one field for each of these cases and records in Awake what it
 * could see at that moment. The tests create a World before any GameObject, and deferred
 * destruction takes effect only when that World steps.
 */
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Instantiate.h"
#include "engine/Reflection/Reflection.h"

namespace {
using namespace Engine;

class SharedAsset : public Object {};

class Linked : public Behaviour {
public:
  int number = 0;
  Ref<Linked> partner;     // another component of the same tree
  Ref<GameObject> anchor;  // an object of the same tree
  Ref<Transform> outside;  // something outside the tree
  Ref<SharedAsset> asset;  // an asset: stays shared
  std::vector<Ref<Linked>> list;
  // Tells three states apart: -1 means Awake has not run, -2 means it ran without a partner, and
  // another value is the partner's number at that time.
  int seenPartnerNumberInAwake = -1;
  void Awake() override { seenPartnerNumberInAwake = partner ? partner->number : -2; }
  // seenPartnerNumberInAwake is left out on purpose of the reflected fields, so what a copy holds
  // there comes from its own Awake.
  static void Reflect(TypeBuilder<Linked>& t) {
    t.Base<Behaviour>()
        .Field("number", &Linked::number)
        .Field("partner", &Linked::partner)
        .Field("anchor", &Linked::anchor)
        .Field("outside", &Linked::outside)
        .Field("asset", &Linked::asset)
        .Field("list", &Linked::list);
  }
};

TEST(InstantiateTest, ReferencesIntoTheTreePointAtTheCopiesOthersStayShared) {
  World world;
  SharedAsset asset;
  auto* outsider = GameObject::Create("Outsider");
  auto* root = GameObject::Create("Root");
  // The tree is wired while inactive and switched on only once the references are set.
  root->SetActive(false);
  auto* child = GameObject::Create("Child");
  child->transform()->SetParent(root->transform());
  auto* a = root->AddComponent<Linked>();
  auto* b = child->AddComponent<Linked>();
  a->number = 1;
  b->number = 2;
  a->partner = b;
  b->partner = a;
  a->anchor = child;
  a->outside = outsider->transform();
  a->asset = &asset;
  a->list = {a, b};
  b->SetEnabled(false);
  root->SetActive(true);

  // Passing a component copies its whole object with the children and returns the matching
  // component of the copy. The quaternion is the identity, as glm takes w first.
  Linked* copyA = Instantiate(*a, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
  ASSERT_NE(copyA, nullptr);
  ASSERT_NE(copyA, a);
  // Found through the hierarchy and not through a copied reference, so the checks below compare
  // against an independent result.
  Linked* copyB = copyA->transform()->GetChild(0)->GetComponent<Linked>();
  ASSERT_NE(copyB, nullptr);
  EXPECT_EQ(copyA->partner.Get(), copyB);
  EXPECT_EQ(copyB->partner.Get(), copyA);
  EXPECT_EQ(copyA->anchor.Get(), copyB->gameObject());
  EXPECT_EQ(copyA->outside.Get(), outsider->transform());
  EXPECT_EQ(copyA->asset.Get(), &asset);
  ASSERT_EQ(copyA->list.size(), 2u);
  EXPECT_EQ(copyA->list[0].Get(), copyA);
  EXPECT_EQ(copyA->list[1].Get(), copyB);
  EXPECT_EQ(copyA->number, 1);
  EXPECT_FALSE(copyB->enabled());
  // Awake ran after the whole copy was wired.
  EXPECT_EQ(copyA->seenPartnerNumberInAwake, 2);
  EXPECT_EQ(copyA->transform()->position(), glm::vec3(5, 0, 0));
  // The original is untouched.
  EXPECT_EQ(a->partner.Get(), b);
}

TEST(InstantiateTest, CopyUnderAParentKeepsLocalPoseUnlessAskedForWorldSpace) {
  World world;
  auto* parent = GameObject::Create("Parent");
  parent->transform()->SetPosition(glm::vec3(10, 0, 0));
  auto* original = GameObject::Create("Original");
  original->transform()->SetPosition(glm::vec3(1, 2, 3));
  auto* local = Instantiate(*original, parent->transform());
  // The copy's world position is therefore (11, 2, 3), shifted by the parent.
  EXPECT_EQ(local->transform()->localPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(local->transform()->parent(), parent->transform());
  auto* world_space = Instantiate(*original, parent->transform(), true);
  // Here the world position is kept, so the local one becomes (-9, 2, 3).
  EXPECT_EQ(world_space->transform()->position(), glm::vec3(1, 2, 3));
}

TEST(WeakHandleTest, EmptyAfterDestroyAndTypedCastsFollowTheTarget) {
  World world;
  auto* go = GameObject::Create("A");
  auto* linked = go->AddComponent<Linked>();
  Ref<Behaviour> asBase = Ref<Linked>(linked);
  Ref<Linked> back = RefCast<Linked>(asBase);
  EXPECT_EQ(back.Get(), linked);
  Ref<Linked> copy = back;
  Destroy(go);
  EXPECT_TRUE(copy);  // deferred: still there until the end of the frame
  // The step ends the frame and carries out the destruction, which empties handles of both static
  // types, and casting an empty handle gives an empty one.
  world.Step(0.02f);
  EXPECT_FALSE(copy);
  EXPECT_FALSE(asBase);
  EXPECT_FALSE(RefCast<Linked>(asBase));
  EXPECT_TRUE(copy == nullptr);
}

TEST(TransformTest, HierarchyPoseAndPaths) {
  World world;
  auto* root = GameObject::Create("Root");
  auto* bg = GameObject::Create("Background");
  auto* handle = GameObject::Create("Handle");
  bg->transform()->SetParent(root->transform());
  handle->transform()->SetParent(bg->transform());
  EXPECT_EQ(root->transform()->Find("Background/Handle"), handle->transform());
  EXPECT_EQ(root->transform()->Find("Background/Nope"), nullptr);

  root->transform()->SetPosition(glm::vec3(0, 0, 10));
  root->transform()->SetEulerAngles(glm::vec3(0, 90, 0));
  bg->transform()->SetLocalPosition(glm::vec3(0, 0, 1));  // one metre forward of the root
  const glm::vec3 p = bg->transform()->position();
  // A yaw of 90 degrees turns local +Z into world +X, so the child sits at (0, 0, 10) + (1, 0, 0)
  // = (1, 0, 10).
  EXPECT_NEAR(p.x, 1.0f, 1e-5f);
  EXPECT_NEAR(p.z, 10.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(root->transform()->forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);

  // Reparenting keeps the world pose by default, the local pose when asked.
  handle->transform()->SetParent(nullptr);
  EXPECT_NEAR(glm::distance(handle->transform()->position(), p), 0.0f, 1e-5f);
  handle->transform()->SetParent(bg->transform(), false);
  // Without a parent the handle's local position equalled its world position p, and those numbers
  // are now kept relative to the background.
  EXPECT_NEAR(glm::distance(handle->transform()->localPosition(), p), 0.0f, 1e-5f);

  auto* second = GameObject::Create("Second");
  second->transform()->SetParent(root->transform());
  // The background is child 0; the handle sits below it and does not count here.
  EXPECT_EQ(second->transform()->GetSiblingIndex(), 1);
  second->transform()->SetAsFirstSibling();
  EXPECT_EQ(root->transform()->GetChild(0), second->transform());
}

TEST(TransformTest, EulerAnglesRoundTripAndLookAt) {
  struct Case {
    glm::vec3 euler;
  };
  for (Case c : {Case{{10, 20, 30}}, Case{{0, 270, 0}}, Case{{45, 0, 0}}, Case{{350, 180, 5}}}) {
    glm::vec3 back = Transform::QuatToEuler(Transform::EulerToQuat(c.euler));
    glm::quat a = Transform::EulerToQuat(c.euler), b = Transform::EulerToQuat(back);
    // Compares rotations, not angles, because different Euler triples can describe the same
    // rotation. The absolute value accepts q and -q as equal.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
  }
  World world;
  auto* go = GameObject::Create("Looker");
  go->transform()->LookAt(glm::vec3(0, 0, -5));
  EXPECT_NEAR(glm::distance(go->transform()->forward(), glm::vec3(0, 0, -1)), 0.0f, 1e-5f);
  // Forward is +Z without rotation, so facing -Z takes a half turn about Y.
  EXPECT_NEAR(go->transform()->eulerAngles().y, 180.0f, 1e-3f);
}

}  // namespace

ENGINE_REGISTER_TYPE(Linked, "InstantiateTestLinked")
