/*
 * Spawns the four shipped characters one after another through a real spawn point and checks that
 * each is complete and different from the others. Every pass checks the log, the components on the
 * root, the figure on the GFX child, the attack data against the animator's parameters, and the
 * special moves. It also adds one tuple for looks and one for tuning to two sets, whose sizes are
 * compared after the loop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "MyPlayerFixture.h"
#include "combat/SpecialMoves.h"
#include "combat/UnitAnimator.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/FigureLook.h"
#include "platform/resources/Resources.h"

namespace {

using namespace player_testing;

class MyPlayerContentTest : public TrainingTest {};

// Gathers the combo steps and the seven single attacks so that one loop can check them all. The
// pointers lead into `c` itself, so they hold only while it lives and its combo lists are not
// resized.
std::vector<const game::DamageObject*> Records(const game::PlayerCombat& c) {
  std::vector<const game::DamageObject*> out;
  for (const auto& r : c.PunchCombo) out.push_back(&r);
  for (const auto& r : c.KickCombo) out.push_back(&r);
  for (const auto* r : {&c.JumpKickData, &c.GroundPunchData, &c.GroundKickData, &c.RunningPunch, &c.RunningKick,
                        &c.LowPunchData, &c.LowKickData}) {
    out.push_back(r);
  }
  return out;
}

// Each shipped character spawns clean and is a complete fighter: the root's parts side by side,
// the figure on its GFX child, full attack sets on the controller's triggers, a special move
// that the special action reaches; and no two look or play alike.
TEST_F(MyPlayerContentTest, EveryCharacterIsACompleteFighterOfItsOwn) {
  // A set drops equal tuples, so it reaches four entries only if no two characters match in all
  // the listed values.
  std::set<std::tuple<float, float, float, std::string>> looks;
  std::set<std::tuple<float, int, float, int>> tunings;
  auto catalogue = platform::Resources::LoadPrefab("Weapons/WeaponContainer");
  ASSERT_NE(catalogue, nullptr);
  // Created once before the loop and shared by all four characters.
  scene().Instantiate(*catalogue);
  for (int id = 1; id <= 4; ++id) {
    const std::string path = "Characters/Fighter" + std::to_string(id);
    SCOPED_TRACE(path);
    // Emptied on each pass, so a warning is counted against the character that caused it.
    log.Clear();
    platform::GameObject& spawnObject = scene().CreateGameObject("Spawn" + std::to_string(id));
    auto& spawn = spawnObject.AddComponent<game::PlayerSpawnPoint>();
    spawn.defaultPlayerPrefab = platform::Resources::LoadPrefab(path);
    ASSERT_NE(spawn.defaultPlayerPrefab, nullptr);
    spawn.Init(nullptr, std::nullopt, nullptr, std::make_shared<game::EncriptedStowboxItemRepository>());
    platform::GameObject* f = spawn.PlayerInstance();
    // An ASSERT ends the whole test, as the lines below need the pointer; an EXPECT lets the
    // remaining checks and characters go on.
    ASSERT_NE(f, nullptr);
    for (const auto& e : log.entries()) {
      EXPECT_EQ(e.level, platform::Log::Level::Plain) << e.message;
    }
    EXPECT_EQ(f->tag(), "Player");
    EXPECT_EQ(f->layer(), platform::Layers::Player);

    auto* p = f->GetComponent<game::MyPlayer>();
    ASSERT_NE(p, nullptr);
    EXPECT_NE(p->combat, nullptr);
    EXPECT_NE(p->movement, nullptr);
    EXPECT_NE(p->health, nullptr);
    EXPECT_NE(p->stamina, nullptr);
    EXPECT_NE(p->inventory, nullptr);
    EXPECT_NE(p->specialMoves, nullptr);
    EXPECT_NE(f->GetComponent<game::EnergySystem>(), nullptr);
    EXPECT_NE(f->GetComponent<game::UnitState>(), nullptr);
    EXPECT_NE(f->GetComponent<platform::Rigidbody>(), nullptr);
    EXPECT_NE(f->GetComponent<platform::CapsuleCollider>(), nullptr);

    platform::Transform* gfx = f->transform().Find("GFX");
    ASSERT_NE(gfx, nullptr);
    auto* animator = gfx->gameObject().GetComponent<platform::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_NE(gfx->gameObject().GetComponent<game::UnitAnimator>(), nullptr);
    auto* look = gfx->gameObject().GetComponent<platform::FigureLook>();
    ASSERT_NE(look, nullptr);
    // Only these four values count as the look: two shirts that differ in blue alone would be
    // taken as the same.
    looks.insert({look->shirt.r, look->shirt.g, look->hair.b, std::to_string(static_cast<int>(look->hairStyle))});

    game::PlayerCombat& c = *p->combat;
    EXPECT_GE(c.PunchCombo.size(), 3u);
    EXPECT_GE(c.KickCombo.size(), 3u);
    for (const game::DamageObject* r : Records(c)) {
      SCOPED_TRACE(r->animTrigger);
      // The trigger is a plain string in the attack data, so a misspelt name shows up here as a
      // parameter the controller does not have.
      EXPECT_TRUE(animator->HasParameter(platform::Animator::StringToHash(r->animTrigger)));
      EXPECT_GT(r->damage, 0);
      EXPECT_GT(r->CollSize, 0.0f);
    }
    EXPECT_TRUE(c.GroundPunchData.isGroundAttack && c.GroundKickData.isGroundAttack);
    EXPECT_NE(c.weaponBone.get(), nullptr);

    ASSERT_FALSE(p->specialMoves->specialMoves.empty());
    // The plain "Special" action and the one with a direction are looked up separately, so both
    // names need a move.
    EXPECT_NE(p->specialMoves->findSpecialMove("Special"), nullptr) << "the special key and button reach a move";
    EXPECT_NE(p->specialMoves->findSpecialMove("SpecialLeft"), nullptr);

    // Walking speed, maximum health, stamina and the damage of the first punch; a difference in
    // one of them is enough.
    tunings.insert({p->movement->walkSpeed, p->health->MaxHp, p->stamina->value, c.PunchCombo[0].damage});
    // The fighter and its spawn point are removed and a frame is run, so the next character starts
    // without the last one around.
    scene().Destroy(f);
    scene().Destroy(&spawnObject);
    Steps(1);
  }
  EXPECT_EQ(looks.size(), 4u) << "each character has its own look";
  EXPECT_EQ(tunings.size(), 4u) << "each character has its own tuning";
}

}  // namespace
