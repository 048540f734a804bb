#pragma once
#include <functional>
#include <memory>
#include <string>

#include "effects/ExplosionManagerGateway.h"
#include "enemies/EnemyWavesGenerator.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/Event.h"
#include "platform/GameObject.h"

namespace game {

class DifficultyTuning;
class EnemyWaveData;
class SimplePoolScript;
class Stage;

enum class SpawnPosition : int32_t { LEFT = 0, RIGHT = 1 };

// Runs the waves of a fight: refills the two pools each wave, releases enemies beside the
// player a few at a time, counts kills, brings the boss and moves on. Its owner hears about
// each moment through six single-handler slots.
class MyEnemyWaveSystem : public platform::Component {
 public:
  // The kind of an enemy is the name of its record's class.
  static inline const std::string kEnemyType = "Enemy";
  static inline const std::string kBossType = "Boss";
  static constexpr float BossWaitTime = 5.0f;

  int maxAttackersAtTheSameTime = 0;
  float minimunDistanceToPlayer = 3.0f;
  int currentWaveNumber = 0;
  SimplePoolScript* enemyPool = nullptr;
  SimplePoolScript* bossPool = nullptr;
  std::shared_ptr<EnemyWaveData> waveData;
  std::unique_ptr<EnemyWavesGenerator> waveGenerator;
  float timeBettwenWaves = 3.0f;
  float timeBettwenEnemies = 1.0f;
  float timeToResetSingleEnemy = 2.0f;
  platform::WeakRef<platform::GameObject> myPlayer;

  std::function<void()> onMyEnemyWaveSystemReady;
  std::function<void(const std::string&)> onEnemyRelase;
  std::function<void()> onAllSimpleEnemiesWereKilled;
  std::function<void(int)> onWaveAboutToBegin;
  std::function<void()> onWavesCompleted;
  std::function<void()> onBossFightAboutToBegin;

  SpawnPosition lastSpawnPosition = SpawnPosition::LEFT;
  ExplosionManagerGateway explosionManagerGateway;
  platform::WeakRef<Stage> stage;
  // The chosen difficulty level's tuning, read by Init; none: the wave data as authored.
  std::shared_ptr<const DifficultyTuning> difficulty;

  void Deserialize(platform::FieldReader& fields) override;
  void Awake() override;
  // The chosen street's own wave table, given while the fight loads (before Init).
  void UseWaveData(std::shared_ptr<EnemyWaveData> data);
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  double ActiveEnemies() const { return activeEnemies; }

  void Init(ExplosionManagerGateway gateway, Stage* currentStage);
  void BeginWave();
  void ReleaseNextEnemyFromCurrentWave(int enemyCount);
  void ReleaseNextBossFromCurrentWave();
  void Stop();
  void OnUnitDestroy(platform::GameObject* unit);

  // The last wave is over (or there were none): no enemy comes any more.
  bool WavesCompleted() const { return wavesCompleted_; }

  // The wave being played; null before Init.
  EnemyWave* CurrentWave() { return waveGenerator ? &waveGenerator->CurrentEnemyWave() : nullptr; }

 private:
  // Every wave's blueprints built once and thrown away, so their assets are loaded (Awake: while
  // the scene loads).
  void PreloadBlueprints();
  void OnEnemyPoolReady();
  void OnBossPoolReady() {}
  platform::Coroutine ReleaseEnemyCoroutine(float waitTime, int enemyCount, std::string enemyType);
  void ReleaseOneEnemy(const std::string& enemyType);
  void SetEnemyStartPosition(platform::GameObject& enemy);
  platform::Coroutine ResetEnemy(platform::WeakRef<platform::GameObject> unit, bool wasBoss);
  void StartWaveComplete();
  platform::Coroutine WaveComplete();
  SimplePoolScript* PoolFor(const std::string& enemyType) const;
  // How many more ordinary enemies may set off now: within the attackers cap and the record.
  int RoomForEnemies() const;
  // The wave's next name that no enemy still in the street is wearing.
  std::string NextFreeName();

  int activeEnemies = 0;
  // Ordinary enemies whose release is waiting out timeBettwenEnemies.
  int pendingReleases_ = 0;
  // One end-of-wave pause at a time, and one boss call per wave: a late death must not skip a wave.
  bool waveCompleting_ = false;
  bool bossCalled_ = false;
  platform::Subscription unitDestroyed_;
  bool wavesCompleted_ = false;
};

}  // namespace game
