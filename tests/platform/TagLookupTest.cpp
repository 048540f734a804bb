#include <gtest/gtest.h>

#include <vector>

#include "TestRuntime.h"

namespace {

using platform::GameObject;

class TagLookupTest : public testing_support::RuntimeTest {};

// The scene keeps its tag lists between lookups; every change of who carries a tag must show in
// the very next lookup, in scene order.
TEST_F(TagLookupTest, LookupsFollowRetagsNewcomersSleepersAndDestroys) {
  GameObject& a = scene().CreateGameObject("A");
  GameObject& b = scene().CreateGameObject("B");
  GameObject& c = scene().CreateGameObject("C");
  a.SetTag("Enemy");
  c.SetTag("Enemy");
  EXPECT_EQ(scene().FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{&a, &c}));
  EXPECT_EQ(scene().FindGameObjectWithTag("Player"), nullptr);

  b.SetTag("Enemy");
  EXPECT_EQ(scene().FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{&a, &b, &c}));
  a.SetTag("Player");
  EXPECT_EQ(scene().FindGameObjectWithTag("Player"), &a);
  EXPECT_EQ(scene().FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{&b, &c}));

  GameObject& d = scene().CreateGameObject("D");
  d.SetTag("Enemy");
  c.SetActive(false);
  EXPECT_EQ(scene().FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{&b, &d}));
  c.SetActive(true);
  EXPECT_EQ(scene().FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{&b, &c, &d}));

  scene().Destroy(&b);
  EXPECT_EQ(scene().FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{&c, &d})) << "gone at once";
  Frames(1);  // b is freed here; a stale list would hand out a dangling pointer
  EXPECT_EQ(scene().FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{&c, &d}));
  GameObject& e = scene().CreateGameObject("E");
  e.SetTag("Enemy");
  EXPECT_EQ(scene().FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{&c, &d, &e}));
}

}  // namespace
