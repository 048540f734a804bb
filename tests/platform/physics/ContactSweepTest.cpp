/*
 * Feeds random bodies to ContactSweep and compares its pairs with a double loop over the same
 * bodies. The loop spells out the pairing rules: different owners, layers that accept each other,
 * and a box test that depends on which serial is lower.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/physics/ContactSweep.h"

namespace {

using platform::ContactSweep;
using platform::Vector3;

// Random crowds, tight and spread, with a few outsized boxes and mixed layers, against the plain
// answer: every pair tested.
TEST(ContactSweepTest, FindsExactlyThePairsTestingEveryPairWould) {
  std::mt19937 random(3);
  const auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  // Only the addresses matter, as identities to compare.
  static int owners[401];
  for (const float spread : {2.0f, 30.0f, 5000.0f}) {
    std::vector<ContactSweep::Body> bodies;
    for (int i = 0; i < 400; ++i) {
      ContactSweep::Body b;
      const float size = i % 50 == 0 ? uniform(3, 12) : uniform(0.4f, 0.8f);
      b.min = Vector3(uniform(0, spread), uniform(0, 1), uniform(-3, 3));
      b.max = b.min + Vector3(size, uniform(0.5f, 2), size * uniform(0.5f, 1));
      b.fatMin = b.min - Vector3(0.1f);
      b.fatMax = b.max + Vector3(0.1f);
      b.layerBit = 1u << (i % 3);
      // No body accepts bit 2, so a third of the crowd must never appear in a pair.
      b.contactLayers = i % 7 == 0 ? 0b001u : 0b011u;
      // 37 shares no factor with 400, so the serials are all different and no pair is tied.
      b.serial = static_cast<std::uint64_t>((i * 37) % 400);  // not the order they are added in
      b.owner = &owners[i % 11 == 1 ? i - 1 : i];             // a few neighbours share a body
      b.slot = 1000 - i;
      bodies.push_back(b);
    }
    std::vector<std::pair<int, int>> expected;
    for (size_t i = 0; i < bodies.size(); ++i) {
      for (size_t j = i + 1; j < bodies.size(); ++j) {
        const auto& low = bodies[i].serial < bodies[j].serial ? bodies[i] : bodies[j];
        const auto& high = bodies[i].serial < bodies[j].serial ? bodies[j] : bodies[i];
        if (low.owner == high.owner || !(low.contactLayers & high.layerBit) || !(high.contactLayers & low.layerBit))
          continue;
        bool touch = true;
        // Only the higher serial's box is fattened. A gap of 0.05 counts as touching; one of 0.15
        // does not, though two fattened boxes would meet.
        for (int k = 0; k < 3; ++k) touch &= low.min[k] <= high.fatMax[k] && low.max[k] >= high.fatMin[k];
        if (touch) expected.emplace_back(low.slot, high.slot);
      }
    }
    std::sort(expected.begin(), expected.end());
    ContactSweep sweep;
    for (const auto& b : bodies) sweep.Add(b);
    std::vector<std::pair<int, int>> found;
    sweep.Pairs(found);
    // Only the expected list was sorted, so Pairs has to deliver its result in slot order and
    // without repeats.
    EXPECT_EQ(found, expected) << "spread " << spread;
    if (spread < 100) {
      EXPECT_GT(expected.size(), 50u) << "crowded enough to mean something";
    }
  }
}

}  // namespace
