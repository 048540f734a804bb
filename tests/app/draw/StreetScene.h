/*
 * Fills a given scene with a fixed street fight and returns pointers to its main objects. The
 * builder registers the component types, then creates the stage, the camera, four posed fighters,
 * a spark and a bat. Each fighter goes through one helper that places it and starts its animation;
 * the builder then adds its look. Positions, poses and the backdrop seed are constants, so each
 * call sets up the same picture.
 */
#pragma once
#include <string>

#include "effects/EffectVisual.h"
#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/render/BackdropLook.h"
#include "platform/render/FigureLook.h"
#include "platform/render/PropLook.h"
#include "platform/resources/Resources.h"

namespace app {
void RegisterAnimationTypes();
void RegisterRenderTypes();
}  // namespace app

namespace testing_support {

// A night street with a fight in it, built in code from the shipped animations: the hero lands a
// punch on a punk (sparks between them), a bruiser lies knocked down behind, a second punk with a
// knife walks in further back, and a bat lies in the street.
struct StreetScene {
  platform::GameObject* camera = nullptr;
  platform::GameObject* hero = nullptr;
  platform::GameObject* punk = nullptr;
  platform::GameObject* bruiser = nullptr;
  platform::GameObject* knifePunk = nullptr;
  platform::GameObject* spark = nullptr;
  platform::GameObject* bat = nullptr;
};

// Maps 0..255 to 0..1 with full opacity: 51 becomes 0.2. Values outside the range are not clamped.
inline platform::Color Rgb(int r, int g, int b) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}

// Does the steps the fighters share and leaves the look to the caller. `normalizedTime` is a
// fraction of the state, so 0.35 starts 35% of the way through.
inline platform::GameObject& AddUnit(platform::Scene& scene, const std::string& name, const platform::Vector3& at,
                                     bool facingLeft, const std::string& controller, const std::string& state,
                                     float normalizedTime) {
  auto& unit = scene.CreateGameObject(name);
  unit.transform().SetPosition(at);
  // Units face right unless turned, so half a turn about the vertical axis makes them face left.
  if (facingLeft) unit.transform().SetRotation(platform::math::Euler({0.0f, 180.0f, 0.0f}));
  auto& animator = unit.AddComponent<platform::Animator>();
  // The controller has to be set before Play, since the state name belongs to it.
  animator.SetController(platform::Resources::Load<platform::AnimatorController>(controller));
  animator.Play(state, normalizedTime);
  return unit;
}

inline StreetScene BuildStreetScene(platform::Scene& scene) {
  // Registration comes before any controller is loaded or look added. It is repeated for every
  // scene built, so it must tolerate running more than once.
  app::RegisterAnimationTypes();
  app::RegisterRenderTypes();
  StreetScene s;

  auto& stage = scene.CreateGameObject("Stage");
  auto& backdrop = stage.AddComponent<platform::BackdropLook>();
  // A fixed seed gives the same buildings each time.
  backdrop.seed = 7;

  s.camera = &scene.CreateGameObject("Camera");
  s.camera->transform().SetPosition({1.0f, 1.6f, -10.0f});
  s.camera->AddComponent<platform::Camera>().orthographicSize = 3.6f;

  s.hero = &AddUnit(scene, "Hero", {0.0f, 0.0f, -0.3f}, false, "Animations/Fighter/FighterController", "Punch1", 0.35f);
  s.hero->SetTag("Player");
  auto& hero = s.hero->AddComponent<platform::FigureLook>();
  hero.skin = Rgb(224, 172, 128);
  hero.hair = Rgb(60, 36, 22);
  hero.shirt = Rgb(240, 240, 236);
  hero.pants = Rgb(52, 84, 150);
  hero.shoes = Rgb(200, 40, 40);
  hero.accent = Rgb(220, 30, 40);
  hero.headband = true;
  hero.sleeveless = true;
  hero.gloves = true;

  // Stands 1.35 to the hero's right and faces him, posed a quarter into the hit while his punch is
  // at 35%, so the two poses must be adjusted together.
  s.punk = &AddUnit(scene, "Punk", {1.35f, 0.0f, -0.2f}, true, "Animations/Punk/PunkController", "Hit1", 0.25f);
  auto& punk = s.punk->AddComponent<platform::FigureLook>();
  punk.skin = Rgb(236, 196, 170);
  punk.hair = Rgb(80, 220, 90);
  punk.hairStyle = platform::FigureLook::HairStyle::Mohawk;
  punk.shirt = Rgb(34, 34, 40);
  punk.pants = Rgb(150, 30, 40);
  punk.shoes = Rgb(30, 30, 30);
  punk.accent = Rgb(200, 200, 210);
  punk.sleeveless = true;

  s.bruiser = &AddUnit(scene, "Bruiser", {-2.8f, 0.0f, 1.1f}, false, "Animations/Punk/PunkController", "Lying", 0.3f);
  auto& bruiser = s.bruiser->AddComponent<platform::FigureLook>();
  bruiser.skin = Rgb(150, 100, 70);
  bruiser.hair = Rgb(30, 24, 20);
  bruiser.hairStyle = platform::FigureLook::HairStyle::Bald;
  bruiser.beard = true;
  bruiser.shirt = Rgb(120, 90, 40);
  bruiser.pants = Rgb(50, 50, 56);
  // With the base height of 1.8 that the look tests expect, this makes him 1.98 tall.
  bruiser.heightScale = 1.1f;
  bruiser.width = 1.3f;

  // At z 1.4 the furthest of the fighters from the camera, which stands at z -10.
  s.knifePunk = &AddUnit(scene, "KnifePunk", {5.2f, 0.0f, 1.4f}, true, "Animations/Punk/PunkController", "Walk", 0.2f);
  auto& knife = s.knifePunk->AddComponent<platform::FigureLook>();
  knife.skin = Rgb(200, 150, 110);
  knife.hair = Rgb(200, 60, 160);
  knife.hairStyle = platform::FigureLook::HairStyle::Spiky;
  knife.shirt = Rgb(60, 110, 70);
  knife.pants = Rgb(40, 40, 44);
  // Held the way the game holds weapons: a model under the unit's weapon bone.
  auto& bone = scene.CreateGameObject("WeaponBone", &s.knifePunk->transform());
  // The blade hangs under the bone and the bone under the unit, so it moves with him. Neither has
  // a pointer in StreetScene; look for them below knifePunk.
  auto& blade = scene.CreateGameObject("KnifeInHand", &bone.transform()).AddComponent<platform::PropLook>();
  blade.shape = platform::PropLook::Shape::Knife;

  s.spark = &scene.CreateGameObject("HitSpark");
  // Between the two fighters, and at z -0.35 slightly nearer the camera than either, so it lies in
  // front of them.
  s.spark->transform().SetPosition({0.95f, 1.35f, -0.35f});
  auto& spark = s.spark->AddComponent<game::EffectVisual>();
  spark.shape = game::EffectVisual::Shape::Spark;
  spark.color = {1.0f, 0.92f, 0.55f, 1.0f};
  spark.size = 0.3f;
  spark.endSize = 0.7f;
  spark.lifetime = 10.0f;  // held still for the picture
  spark.count = 9;

  s.bat = &scene.CreateGameObject("Bat");
  // At z -1.2 the bat is nearer the camera than the fighters and the spark.
  s.bat->transform().SetPosition({-1.3f, 0.0f, -1.2f});
  auto& bat = s.bat->AddComponent<platform::PropLook>();
  bat.shape = platform::PropLook::Shape::Bat;
  bat.color = Rgb(170, 118, 64);
  bat.size = {0.9f, 0.1f};
  bat.bob = false;
  return s;
}

}  // namespace testing_support
