#include "enemies/MyEnemyWaveSystem.h"

#include <algorithm>
#include <set>

#include "combat/HealthSystem.h"
#include "enemies/DifficultyTuning.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyActions.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemyWaveData.h"
#include "enemies/MyEnemy.h"
#include "enemies/SimplePoolScript.h"
#include "enemies/Stage.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/render/FigureLook.h"
#include "platform/resources/FieldReader.h"

namespace game {

void MyEnemyWaveSystem::Deserialize(platform::FieldReader& fields) {
  fields.Read("minimunDistanceToPlayer", minimunDistanceToPlayer, platform::Range::NotNegative());
  fields.ReadComponent("enemyPool", enemyPool);
  fields.ReadComponent("bossPool", bossPool);
  fields.ReadAsset("waveData", waveData);
  fields.Read("timeBettwenWaves", timeBettwenWaves, platform::Range::NotNegative());
  fields.Read("timeBettwenEnemies", timeBettwenEnemies, platform::Range::NotNegative());
  fields.Read("timeToResetSingleEnemy", timeToResetSingleEnemy, platform::Range::NotNegative());
}

void MyEnemyWaveSystem::Awake() { PreloadBlueprints(); }

void MyEnemyWaveSystem::UseWaveData(std::shared_ptr<EnemyWaveData> data) {
  if (!data || data == waveData) return;
  waveData = std::move(data);
  PreloadBlueprints();
}

// The callback captures this, so the subscription is kept in unitDestroyed_ and dropped in
// OnDisable. Deaths raised while the component is disabled are therefore not counted.
void MyEnemyWaveSystem::OnEnable() {
  unitDestroyed_ = EnemyActions::OnUnitDestroy.Subscribe([this](platform::GameObject* unit) { OnUnitDestroy(unit); });
}

void MyEnemyWaveSystem::Start() { currentWaveNumber = 0; }

void MyEnemyWaveSystem::OnDisable() { unitDestroyed_.Reset(); }

// Prepares the fight and begins the wave that currentWaveNumber points to; it does not rewind that
// number. With no waves the generator stays null, so CurrentWave gives null and later releases and
// deaths do nothing.
void MyEnemyWaveSystem::Init(ExplosionManagerGateway gateway, Stage* currentStage) {
  explosionManagerGateway = gateway;
  stage.Set(currentStage);
  // The handlers are in place before BeginWave starts the filling, so a pool's ready report has
  // somewhere to go.
  if (enemyPool) enemyPool->onPoolReady = [this] { OnEnemyPoolReady(); };
  if (bossPool) bossPool->onPoolReady = [this] { OnBossPoolReady(); };
  myPlayer.Set(scene().FindGameObjectWithTag("Player"));
  if (!myPlayer) {
    platform::Log::Warning("MyEnemyWaveSystem: no object tagged \"Player\"; enemies are placed around the origin");
  }
  if (!currentStage) platform::Log::Warning("MyEnemyWaveSystem: no stage; enemies are placed without boundaries");
  activeEnemies = 0;
  wavesCompleted_ = false;
  if (!waveData || waveData->waves.empty()) {
    // Nothing to fight: the run goes on as after its last wave.
    platform::Log::Error("MyEnemyWaveSystem: the fight has no waves to play");
    waveGenerator.reset();
    wavesCompleted_ = true;
    if (onWavesCompleted) onWavesCompleted();
    return;
  }
  maxAttackersAtTheSameTime = waveData->attackers;
  difficulty = DifficultyTuning::ForChosenLevel();
  // A difficulty may replace the authored limit, but an attackers value of 0 leaves it alone:
  // authored 3 with difficulty 5 gives 5, authored 3 with difficulty 0 stays 3.
  if (difficulty && difficulty->attackers > 0) maxAttackersAtTheSameTime = difficulty->attackers;
  waveGenerator = std::make_unique<EnemyWavesGenerator>(waveData->waves);
  BeginWave();
}

// While the fight loads: the pools build their enemies during play, and the first of each kind
// would otherwise read its animations from the content files in the middle of a frame.
void MyEnemyWaveSystem::PreloadBlueprints() {
  if (!waveData) return;
  // Waves often share blueprints. The set lets each be preloaded once, however many waves list it.
  std::set<const platform::Prefab*> preloaded;
  for (const WaveData& wave : waveData->waves) {
    for (const auto* list : {&wave.enemyPrefabs, &wave.bossPrefab}) {
      for (const auto& blueprint : *list) {
        if (blueprint && preloaded.insert(blueprint.get()).second) scene().Preload(*blueprint);
      }
    }
  }
}

void MyEnemyWaveSystem::BeginWave() {
  if (!waveGenerator || currentWaveNumber < 0 || currentWaveNumber >= waveGenerator->GetWavesCount()) {
    platform::Log::Error("MyEnemyWaveSystem: there is no wave " + std::to_string(currentWaveNumber) + " to begin");
    return;
  }
  waveGenerator->Generate(currentWaveNumber);
  EnemyWave& wave = waveGenerator->CurrentEnemyWave();
  wave.Reset();
  waveCompleting_ = false;
  bossCalled_ = false;
  pendingReleases_ = 0;
  // The refills destroy every object of the previous wave, so none of them is out any more.
  if (enemyPool) enemyPool->Init(wave.EnemyList, wave.EnemyCount);
  if (bossPool) bossPool->Init(wave.BossList, wave.BossCount);
  if (enemyPool || bossPool) activeEnemies = 0;
  if (onWaveAboutToBegin) onWaveAboutToBegin(currentWaveNumber);
}

void MyEnemyWaveSystem::OnEnemyPoolReady() {
  if (onMyEnemyWaveSystemReady) onMyEnemyWaveSystemReady();
}

void MyEnemyWaveSystem::ReleaseNextEnemyFromCurrentWave(int enemyCount) {
  const int count = std::min(enemyCount, RoomForEnemies());
  if (count <= 0) return;
  pendingReleases_ += count;
  StartCoroutine(ReleaseEnemyCoroutine(timeBettwenEnemies, count, kEnemyType));
}

// Enemies on their way count as out already: two calls close together must not both see room
// for the same place in the fight, or in the wave's record.
int MyEnemyWaveSystem::RoomForEnemies() const {
  const EnemyWave* wave = waveGenerator ? &waveGenerator->CurrentEnemyWave() : nullptr;
  if (!wave || !wave->CanReleaseSimpleEnemy()) return 0;
  const int inFight = maxAttackersAtTheSameTime - activeEnemies;
  const int inRecord = wave->EnemyCount - wave->EnemyReleased();
  return std::min(inFight, inRecord) - pendingReleases_;
}

void MyEnemyWaveSystem::ReleaseNextBossFromCurrentWave() {
  EnemyWave* wave = CurrentWave();
  if (!wave) return;
  // A boss already on its way or in the fight: a second call would bring a second alert.
  if (bossCalled_ && !wave->AllBossesAreDefeated()) return;
  // Needs a free place and a boss that is still to be beaten. Otherwise, as in a wave without a
  // boss, the wave is brought to its end.
  if (activeEnemies < maxAttackersAtTheSameTime && wave->HasABoss() && !wave->AllBossesAreDefeated()) {
    // Set before the wait, so a second call during those five seconds is refused. ReleaseOneEnemy
    // clears it again if no boss could be released.
    bossCalled_ = true;
    if (onBossFightAboutToBegin) onBossFightAboutToBegin();
    StartCoroutine(ReleaseEnemyCoroutine(BossWaitTime, 1, kBossType));
  } else {
    StartWaveComplete();
  }
}

void MyEnemyWaveSystem::Stop() {
  if (enemyPool) enemyPool->Stop();
  if (bossPool) bossPool->Stop();
}

platform::Coroutine MyEnemyWaveSystem::ReleaseEnemyCoroutine(float waitTime, int enemyCount, std::string enemyType) {
  const int wave = currentWaveNumber;
  for (int i = 0; i < enemyCount; ++i) {
    co_await platform::WaitForSeconds{waitTime};
    if (enemyType != kEnemyType) {
      ReleaseOneEnemy(enemyType);
      continue;
    }
    if (wave != currentWaveNumber) co_return;  // the next wave's refill forgot this one
    --pendingReleases_;
    // Checked again after the wait: a place may have been taken meanwhile.
    if (activeEnemies < maxAttackersAtTheSameTime && CurrentWave()->CanReleaseSimpleEnemy()) ReleaseOneEnemy(enemyType);
  }
}

// Draws names in turn until one is free, at most as many draws as the wave has names. With three
// names all in use, the third draw is returned although it is taken.
std::string MyEnemyWaveSystem::NextFreeName() {
  if (!waveData) return "";
  const WaveData* entry = waveData->GetWaveData(currentWaveNumber);
  const size_t names = entry ? entry->enemyNames.size() : 0;
  std::string name = waveData->GetEnemyNameFor(currentWaveNumber);
  // Two living enemies with one name cannot be told apart on the health bar.
  const auto worn = [](const std::string& candidate) {
    return std::any_of(EnemyManager::enemyList.begin(), EnemyManager::enemyList.end(), [&](const auto& e) {
      // Inactive enemies are passed over, so a pooled object's old name is free again. The enemy
      // now being released is still inactive and does not block itself.
      const EnemyActions* other = e && e->activeInHierarchy() ? e->template GetComponent<EnemyActions>() : nullptr;
      return other && other->enemyName == candidate;
    });
  };
  for (size_t tried = 1; tried < names && worn(name); ++tried) name = waveData->GetEnemyNameFor(currentWaveNumber);
  return name;
}

SimplePoolScript* MyEnemyWaveSystem::PoolFor(const std::string& enemyType) const {
  return enemyType == kEnemyType ? enemyPool : bossPool;
}

void MyEnemyWaveSystem::ReleaseOneEnemy(const std::string& enemyType) {
  EnemyWave* wave = CurrentWave();
  SimplePoolScript* pool = PoolFor(enemyType);
  platform::GameObject* enemy = pool ? pool->Get() : nullptr;
  if (!enemy || !wave) {
    platform::Log::Info("EnemyType " + enemyType + " returned null from the pool");
    if (enemyType != kEnemyType) bossCalled_ = false;  // let a later call try again
    return;
  }
  auto* record = enemy->GetComponent<MyEnemy>();
  if (!record) {
    platform::Log::Error("MyEnemyWaveSystem: pooled object \"" + enemy->name() +
                         "\" has no enemy record; not released");
    if (enemyType != kEnemyType) bossCalled_ = false;
    return;
  }

  SetEnemyStartPosition(*enemy);
  record->Init(currentWaveNumber, explosionManagerGateway, NextFreeName());
  if (auto* actions = enemy->GetComponent<EnemyActions>()) actions->difficulty = difficulty;
  enemy->SetActive(true);
  // One of the kind's authored looks, so a wave of one kind is still a crowd of people.
  if (auto* look = enemy->GetComponentInChildren<platform::FigureLook>()) {
    look->Wear(static_cast<size_t>(platform::Random::Range(0, static_cast<int>(look->lookCount()))));
  }

  activeEnemies = std::min(activeEnemies + 1, maxAttackersAtTheSameTime);
  if (enemyType == kEnemyType) {
    wave->SetEnemyReleased(wave->EnemyReleased() + 1);
  } else {
    wave->SetBossReleased(wave->BossReleased() + 1);
  }
  if (auto* ai = enemy->GetComponent<EnemyAI>()) ai->SetEnemyTactic(ENEMYTACTIC::ENGAGE);
  EnemyManager::SpreadInDepth();
  if (onEnemyRelase) onEnemyRelase(enemyType);
}

void MyEnemyWaveSystem::SetEnemyStartPosition(platform::GameObject& enemy) {
  const platform::Vector3 p = myPlayer ? myPlayer->transform().position() : platform::Vector3(0.0f);
  const float d = minimunDistanceToPlayer;
  platform::Vector3 right(p.x + d, 0.0f, p.z);
  platform::Vector3 left(p.x - d, 0.0f, p.z);
  // Without a stage there is no boundary to respect: sides simply alternate.
  Stage* bounds = stage.get();
  if (bounds) {
    // The side that does not fit is still taken when neither does (a stage narrower than the
    // distance kept): it comes in at the boundary, never beyond it.
    right.x = std::clamp(right.x, bounds->LeftBoundary(), bounds->RightBoundary());
    left.x = std::clamp(left.x, bounds->LeftBoundary(), bounds->RightBoundary());
  }

  if (lastSpawnPosition == SpawnPosition::LEFT) {
    if (!bounds || p.x + d < bounds->RightBoundary()) {
      enemy.transform().SetPosition(right);
      lastSpawnPosition = SpawnPosition::RIGHT;
    } else {
      enemy.transform().SetPosition(left);
    }
  } else {
    if (!bounds || p.x - d > bounds->LeftBoundary()) {
      enemy.transform().SetPosition(left);
      lastSpawnPosition = SpawnPosition::LEFT;
    } else {
      enemy.transform().SetPosition(right);
    }
  }
}

void MyEnemyWaveSystem::OnUnitDestroy(platform::GameObject* unit) {
  EnemyWave* wave = CurrentWave();
  if (!unit || !wave) return;
  auto* record = unit->GetComponent<MyEnemy>();
  const bool isBoss = record && record->IsABoss();
  // Each counter stops at the wave's own count, so an extra death cannot push it past the number
  // that means defeated.
  if (isBoss && wave->BossKill() < wave->BossCount) {
    wave->SetBossKill(wave->BossKill() + 1);
  } else if (wave->EnemyKill() < wave->EnemyCount) {
    wave->SetEnemyKill(wave->EnemyKill() + 1);
  }
  // Whether it was a boss is settled now, and the object is held weakly, because a refill may
  // destroy it during the wait.
  StartCoroutine(ResetEnemy(platform::WeakRef<platform::GameObject>(unit), isBoss));
}

platform::Coroutine MyEnemyWaveSystem::ResetEnemy(platform::WeakRef<platform::GameObject> unit, bool wasBoss) {
  co_await platform::WaitForSeconds{timeToResetSingleEnemy};  // the dying enemy stays visible meanwhile

  platform::GameObject* object = unit.get();
  // Gone with a refill of its pool: it belonged to a wave that is over.
  if (!object || object->destroyed()) co_return;
  // Being inactive is what makes the object available to the pool's Get again.
  object->SetActive(false);
  if (auto* ai = object->GetComponent<EnemyAI>()) ai->ResetAI();
  if (auto* health = object->GetComponent<HealthSystem>()) health->Reset();
  activeEnemies = std::max(activeEnemies - 1, 0);

  EnemyWave* wave = CurrentWave();
  if (!wave) co_return;
  // Enemies still to beat bring one replacement, a returning boss ends the wave, and otherwise the
  // ordinary enemies are finished.
  if (!wave->AllSimpleEnemiesAreDefeated()) {
    ReleaseNextEnemyFromCurrentWave(1);
  } else if (wasBoss) {
    StartWaveComplete();
  } else {
    // This can fire more than once. If the last two enemies die at 10 and 11 seconds with a 2
    // second reset, both kills are counted by 12, so the returns at 12 and 13 both announce it.
    // bossCalled_ and waveCompleting_ absorb the repeat.
    if (onAllSimpleEnemiesWereKilled) onAllSimpleEnemiesWereKilled();
  }
}

void MyEnemyWaveSystem::StartWaveComplete() {
  if (waveCompleting_) return;
  // The last wave is over: a straggler's return must not announce the end twice.
  if (!waveGenerator || currentWaveNumber >= waveGenerator->GetWavesCount()) return;
  waveCompleting_ = true;
  StartCoroutine(WaveComplete());
}

// Moves on after the pause. With three waves, finishing number 2 makes it 3, which ends the fight;
// the number then stays at 3, and StartWaveComplete uses that to refuse further ends.
platform::Coroutine MyEnemyWaveSystem::WaveComplete() {
  co_await platform::WaitForSeconds{timeBettwenWaves};
  waveCompleting_ = false;
  ++currentWaveNumber;
  if (!waveGenerator || currentWaveNumber >= waveGenerator->GetWavesCount()) {
    wavesCompleted_ = true;
    if (onWavesCompleted) onWavesCompleted();
  } else {
    BeginWave();
  }
}

}  // namespace game
