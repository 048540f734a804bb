/*
 * Declares the component that ties a fight's wave system, stage, player, audio and UI to a single
 * score. Init takes these collaborators except the wave system, whose pointer is filled some other
 * way. Wave, boss, unit and scene notifications enter through the public On methods, and the
 * handles of the subscriptions are kept as members. The score and the UI gateway are owned here,
 * while the wave system, stage and audio player are raw pointers that carry no ownership.
 */
#pragma once
#include <memory>

#include "effects/ExplosionManagerGateway.h"
#include "flow/MyGameManagerUIManagerGateway.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "progress/Score.h"
#include "progress/ScoreEvents.h"
#include "services/AnalyticsGateway.h"

namespace platform {
class GameObject;
}

namespace game {

class AudioPlayer;
class MyEnemyWaveSystem;
class MyPlayer;
class Stage;
class UIManager;
struct UI_Screen;

// Runs one fight from its start to the game-over screen and owns the run's score.
class MyGameManager : public platform::Component {
 public:
  static constexpr float kWaveSystemDelay = 3.0f;

  MyEnemyWaveSystem* enemyWaveSystem = nullptr;
  ExplosionManagerGateway explosionManagerGateway;
  Stage* stage = nullptr;
  std::unique_ptr<Score> score;
  platform::WeakRef<MyPlayer> myPlayer;
  AudioPlayer* audioPlayer = nullptr;
  std::unique_ptr<MyGameManagerUIManagerGateway> uiManagerGateway;

  // Another name for the event in ScoreEvents, not a second event: a handler added under either
  // name lands on the same object, and ResetStatics resets it for both.
  static inline platform::Event<int>& OnScoreChanged = ScoreEvents::OnScoreChanged;

  void Init(ExplosionManagerGateway gateway, Stage* stage, MyPlayer* player, AudioPlayer* audioPlayer,
            std::unique_ptr<MyGameManagerUIManagerGateway> uiGateway);
  void OnEnable() override;
  void OnDisable() override;

  void OnEnemyWavesReady();
  void OnAllSimpleEnemiesOfAWaveKilled();
  void OnWaveAboutToBegin(int waveNumber);
  void OnAllWavesCompleted();
  void OnBossFightBegins();
  void OnEnemyHasBeenReleased(const std::string& enemyType);
  void OnUnitDestroy(platform::GameObject* unit);
  void BroadCastNewScore();
  void OnMyPlayerHasDied();
  void DoubleScore();
  void OnExitScene();
  void UpdatePlayer();

  static UIManager* GetUIManager();
  static UI_Screen* GetGameOverScreen(UIManager& ui);
  void UpdateScoreScreen(UI_Screen* gameOverScreen);
  static void LogWaveManagerMetrics(const std::string& eventName, int waveNumber, int score);
  static void ResetStatics() { OnScoreChanged.Reset(); }

  // The score pointer starts as null, so this can be asked before a run has a score and gives 0.
  int points() const { return score ? score->points : 0; }
  int currentWave() const;  // the wave being played, from 0

 private:
  // Calling this only builds a suspended sequence. Nothing in it runs until StartCoroutine takes
  // it, and that refuses it while the object is inactive.
  platform::Coroutine WaitAndInitWaveSystem(float waitTime);
  platform::Coroutine ReStartLevel();
  void WireWaveSystem();
  // This street's best score, furthest wave and whether it was cleared, into the store.
  void RecordStreet();

  platform::Subscription deathSubscription_;
  platform::Subscription unitDestroyed_;
  platform::Subscription exitScene_;
  platform::Subscription doubledScore_;
  platform::Subscription backAfterGameOver_;
  bool credited_ = false;
  // The run's score is doubled once, however many videos are watched.
  bool scoreDoubled_ = false;
  bool ending_ = false;
};

}  // namespace game
