#include <gtest/gtest.h>

#include <vector>

#include "TestRuntime.h"

namespace {

using platform::Component;
using platform::GameObject;

// Lookups remember, per exact type, whether and where a component is a T. Two exact types with
// their T part at different offsets, a subclass and an unrelated type, each asked for twice,
// must keep handing out the right part.
class Talker {
 public:
  virtual ~Talker() = default;
  int volume = 0;
};

class Loud final : public Component, public Talker {};   // Talker after Component
class Quiet final : public Talker, public Component {};  // Talker before it
class Walker : public Component {};
class Runner final : public Walker {};
class Sitter final : public Component {};

class ComponentLookupTest : public testing_support::RuntimeTest {};

TEST_F(ComponentLookupTest, EveryExactTypeGetsItsOwnPartOnEveryAsk) {
  GameObject& first = scene().CreateGameObject("First");
  Sitter& sitter = first.AddComponent<Sitter>();
  Quiet& quiet = first.AddComponent<Quiet>();
  Runner& runner = first.AddComponent<Runner>();
  Loud& loud = first.AddComponent<Loud>();
  quiet.volume = 1;
  loud.volume = 9;
  GameObject& second = scene().CreateGameObject("Second");
  Loud& other = second.AddComponent<Loud>();
  other.volume = 7;

  for (int ask = 0; ask < 2; ++ask) {
    SCOPED_TRACE(ask == 0 ? "first ask" : "remembered");
    EXPECT_EQ(first.GetComponent<Talker>(), static_cast<Talker*>(&quiet));
    EXPECT_EQ(first.GetComponents<Talker>(), (std::vector<Talker*>{&quiet, &loud}));
    EXPECT_EQ(second.GetComponent<Talker>()->volume, 7);
    EXPECT_EQ(first.GetComponent<Walker>(), &runner);
    EXPECT_EQ(first.GetComponent<Runner>(), &runner);
    EXPECT_EQ(first.GetComponent<Sitter>(), &sitter);
    EXPECT_EQ(first.GetComponent<Loud>(), &loud);
    EXPECT_EQ(second.GetComponent<Walker>(), nullptr);
    EXPECT_EQ(second.GetComponent<Quiet>(), nullptr);
  }
}

}  // namespace
