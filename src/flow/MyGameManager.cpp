/*
 * Runs one fight: Init takes the stage, player and interface gateway and wires the wave system,
 * whose callbacks then release enemies and bosses and raise alerts. Destroyed units add to the
 * score and the kill counts. The player's death leads through ReStartLevel to the game over
 * screen, while leaving the fight, or going back from that screen, leads to UpdatePlayer, which
 * credits the points. Both routes record the street and the run, and flags reset by Init keep
 * repeated events from ending, recording, doubling or crediting a run twice.
 */
#include "flow/MyGameManager.h"

#include <algorithm>
#include <exception>

#include "combat/MyPlayer.h"
#include "enemies/EnemyActions.h"
#include "enemies/MyEnemy.h"
#include "enemies/MyEnemyWaveSystem.h"
#include "enemies/Stage.h"
#include "flow/ExitGame.h"
#include "flow/PlayerSpawnPoint.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "progress/PlayerStatistics.h"
#include "progress/StreetProgress.h"
#include "services/AudioPlayer.h"
#include "ui/GameOverScrn.h"
#include "ui/LanguajeManager.h"
#include "ui/TextFormat.h"
#include "ui/UIFader.h"
#include "ui/UIFinalScore.h"
#include "ui/UIManager.h"
#include "ui/UI_Screen.h"

namespace game {

void MyGameManager::Init(ExplosionManagerGateway gateway, Stage* currentStage, MyPlayer* player, AudioPlayer* audio,
                         std::unique_ptr<MyGameManagerUIManagerGateway> uiGateway) {
  explosionManagerGateway = gateway;
  stage = currentStage;
  myPlayer = player;
  audioPlayer = audio;
  deathSubscription_.Reset();  // never twice
  if (player) deathSubscription_ = player->onDeadEvent.Subscribe([this] { OnMyPlayerHasDied(); });
  uiManagerGateway = std::move(uiGateway);
  enemyWaveSystem = GetComponentInChildren<MyEnemyWaveSystem>(true);
  // The callbacks are in place before the delayed start of the wave system below.
  WireWaveSystem();
  StartCoroutine(WaitAndInitWaveSystem(kWaveSystemDelay));
  // A fresh score, cleared flags and zeroed counts: another Init begins a new run.
  score = std::make_unique<Score>();
  credited_ = false;
  scoreDoubled_ = false;
  ending_ = false;
  recorded_ = false;
  kills_ = 0;
  bossesBeaten_ = 0;
  startTime_ = platform::Time::time();
  LogWaveManagerMetrics("gm_init", 0, score->points);
}

// Each callback is assigned, not added, so wiring again replaces the old one and no event is
// handled twice.
void MyGameManager::WireWaveSystem() {
  if (!enemyWaveSystem) return;
  enemyWaveSystem->onMyEnemyWaveSystemReady = [this] { OnEnemyWavesReady(); };
  enemyWaveSystem->onEnemyRelase = [this](const std::string& type) { OnEnemyHasBeenReleased(type); };
  enemyWaveSystem->onAllSimpleEnemiesWereKilled = [this] { OnAllSimpleEnemiesOfAWaveKilled(); };
  enemyWaveSystem->onWaveAboutToBegin = [this](int wave) { OnWaveAboutToBegin(wave); };
  enemyWaveSystem->onWavesCompleted = [this] { OnAllWavesCompleted(); };
  enemyWaveSystem->onBossFightAboutToBegin = [this] { OnBossFightBegins(); };
}

platform::Coroutine MyGameManager::WaitAndInitWaveSystem(float waitTime) {
  co_await platform::WaitForSeconds{waitTime};
  if (enemyWaveSystem) enemyWaveSystem->Init(explosionManagerGateway, stage);
}

// These events are static and outlive the manager. The subscriptions are kept in members so that
// OnDisable can end them; the handlers capture this object. The player's death is subscribed in
// Init instead, as it belongs to one player.
void MyGameManager::OnEnable() {
  unitDestroyed_ = EnemyActions::OnUnitDestroy.Subscribe([this](platform::GameObject* unit) { OnUnitDestroy(unit); });
  exitScene_ = ExitGame::OnExitScene.Subscribe([this] { OnExitScene(); });
  doubledScore_ = UIFinalScore::OnDoubledScore.Subscribe([this] { DoubleScore(); });
  backAfterGameOver_ = GameOverScrn::OnBackAfterGameOver.Subscribe([this] { UpdatePlayer(); });
}

void MyGameManager::OnDisable() {
  unitDestroyed_.Reset();
  exitScene_.Reset();
  doubledScore_.Reset();
  backAfterGameOver_.Reset();
}

// A wave opens with as many enemies as may fight at once (two at the least): the difficulty's
// attackers would otherwise never show, each kill bringing back only one.
void MyGameManager::OnEnemyWavesReady() {
  if (enemyWaveSystem) {
    // A limit of 1 still releases 2 enemies; a limit of 4 releases 4.
    enemyWaveSystem->ReleaseNextEnemyFromCurrentWave(std::max(2, enemyWaveSystem->maxAttackersAtTheSameTime));
  }
}

// The boss is asked for only once the wave's ordinary enemies are dead.
void MyGameManager::OnAllSimpleEnemiesOfAWaveKilled() {
  if (enemyWaveSystem) enemyWaveSystem->ReleaseNextBossFromCurrentWave();
}

void MyGameManager::OnWaveAboutToBegin(int waveNumber) {
  // Waves count from 0, so wave 0 is announced as 1.
  const std::string text = TextFormat::Format(LanguajeManager::Text("ingame.panel.wave"), waveNumber + 1);
  if (uiManagerGateway) uiManagerGateway->ShowWaveAlert("wave", text);
}

void MyGameManager::OnAllWavesCompleted() {
  RecordStreet();
  const std::string text = TextFormat::Format(LanguajeManager::Text("ingame.panel.waves.complete"));
  // No enemy comes any more; the fight goes on until the fighter falls or the player leaves by
  // the pause screen, which credits the run.
  if (uiManagerGateway) uiManagerGateway->ShowWaveAlert("wave", text);
}

void MyGameManager::OnBossFightBegins() {
  platform::Log::Info("Boss ALERT!");
  const std::string text = TextFormat::Format(LanguajeManager::Text("ingame.panel.boss"));
  if (uiManagerGateway) uiManagerGateway->ShowBossAlert("wave", text);
}

// A release changes neither score nor alerts, so there is nothing to do.
void MyGameManager::OnEnemyHasBeenReleased(const std::string&) {}

void MyGameManager::OnUnitDestroy(platform::GameObject* unit) {
  if (!unit || !score) return;
  const MyEnemy* enemy = unit->GetComponent<MyEnemy>();
  // A unit without a MyEnemy component still counts as a kill and is worth 1 point; an enemy is
  // worth its own GetScore.
  ++kills_;
  if (enemy && enemy->IsABoss()) ++bossesBeaten_;
  score->AddPoints(enemy ? enemy->GetScore() : 1);
  BroadCastNewScore();
  // Reads the unit's position, so the event must be raised while the unit still exists.
  explosionManagerGateway.SpawnExplosion("coin", unit->transform().position());
}

void MyGameManager::BroadCastNewScore() {
  if (score && OnScoreChanged.HasSubscribers()) OnScoreChanged.Raise(score->points);
}

// A coroutine, because the way to the game over screen includes two waits of 2 seconds.
void MyGameManager::OnMyPlayerHasDied() { StartCoroutine(ReStartLevel()); }

platform::Coroutine MyGameManager::ReStartLevel() {
  // A second death event ends the run once.
  if (ending_) co_return;
  ending_ = true;
  // Recorded before the first wait, so the results are kept even if the scene is left before the
  // game over screen appears.
  RecordStreet();
  RecordRun();
  // A failure here is logged and goes no further, so the game over screen still follows.
  try {
    if (enemyWaveSystem) enemyWaveSystem->Stop();
  } catch (const std::exception& e) {
    platform::Log::Exception(std::string("stopping the waves failed: ") + e.what());
  }
  if (audioPlayer) audioPlayer->StopCurrentMusic();
  co_await platform::WaitForSeconds{2.0f};

  // Without an interface there is no screen to show: the end is logged and the coroutine finishes.
  UIManager* ui = GetUIManager();
  if (!ui) {
    LogWaveManagerMetrics("gm_end", currentWave(), points());
    co_return;
  }
  UI_Screen* gameOver = GetGameOverScreen(*ui);
  GameOverScrn* screen = gameOver && gameOver->UI_Gameobject
                             ? gameOver->UI_Gameobject->GetComponentInChildren<GameOverScrn>(true)
                             : nullptr;
  if (UIFader* fader = screen ? screen->Fader() : nullptr) fader->Fade(UIFader::FADE::FadeOut, 2.0f, 0.0f);
  co_await platform::WaitForSeconds{2.0f};

  ui->DisableAllScreens();
  // The score is filled in before the screen is shown. Points are not credited here; that waits
  // for the player to go back, which calls UpdatePlayer.
  UpdateScoreScreen(gameOver);
  ui->ShowMenu("GameOver");
  LogWaveManagerMetrics("gm_end", currentWave(), points());
}

// Works once per run. The changed score is what UpdatePlayer credits later, while a run already
// recorded at death keeps the earlier figure.
void MyGameManager::DoubleScore() {
  if (!score || scoreDoubled_) return;
  scoreDoubled_ = true;
  score->DoubleScore();
  if (UIManager* ui = GetUIManager()) UpdateScoreScreen(GetGameOverScreen(*ui));
}

void MyGameManager::OnExitScene() { UpdatePlayer(); }

void MyGameManager::UpdatePlayer() {
  // The back button and the exit event may both fire on the way out: credit the run once.
  if (credited_ || !score) return;
  RecordStreet();
  // Does nothing if death already recorded the run; when the player leaves a fight still going on,
  // this is where it is recorded.
  RecordRun();
  MyPlayer* player = myPlayer.get();
  if (!player) return;
  // Set only once a player is there to receive the points; without one, a later call can still
  // credit the run.
  credited_ = true;
  player->AddPoints(score->points);
  // Saved after the points are added, so the save includes them.
  player->SaveInventory();
}

UIManager* MyGameManager::GetUIManager() {
  platform::Scene* scene = platform::SceneManager::ActiveScene();
  return scene ? scene->FindObjectOfType<UIManager>(true) : nullptr;
}

UI_Screen* MyGameManager::GetGameOverScreen(UIManager& ui) { return ui.GetMenu("GameOver"); }

void MyGameManager::UpdateScoreScreen(UI_Screen* gameOverScreen) {
  if (!gameOverScreen || !gameOverScreen->UI_Gameobject || !score) return;
  auto* screen = gameOverScreen->UI_Gameobject->GetComponentInChildren<GameOverScrn>(true);
  if (screen) screen->UpdateFinalScore(score->points);
}

// Kept at once: a street cleared opens the next one even if the fighter falls afterwards.
void MyGameManager::RecordStreet() {
  if (!stage || !score) return;
  const bool cleared = enemyWaveSystem && enemyWaveSystem->WavesCompleted();
  // Loads the stored progress, records this street in it and saves it back, so the entries of
  // other streets are carried over.
  StreetProgress progress = StreetProgress::Load();
  progress.Record(stage->street, score->points, WaveReached(), cleared);
  StreetProgress::Save(progress);
}

// The fight ends when the fighter falls or the player leaves it, whichever comes first; the score
// is the one fought for (a doubled reward is coins, not play).
void MyGameManager::RecordRun() {
  if (recorded_ || !score) return;
  // Set at the first ending, so a later one cannot add a second run.
  recorded_ = true;
  PlayerStatistics::Run run;
  if (stage) {
    run.street = stage->street;
    run.streetName = stage->stageData ? stage->stageData->stageName : "";
  }
  if (const auto* spawn = scene().FindObjectOfType<PlayerSpawnPoint>(true)) run.fighter = spawn->SpawnedBlueprint();
  run.score = score->points;
  run.wave = WaveReached();
  run.kills = kills_;
  run.bosses = bossesBeaten_;
  // Time since Init: started at 12 and ended at 95 gives 83 seconds.
  run.seconds = platform::Time::time() - startTime_;
  PlayerStatistics::Record(run);
}

// Turns the zero-based wave number into a count, capped at the table's size. With 5 waves, number
// 2 gives 3, and number 5, after the last wave, gives 5 and not 6. Without a generator there is no
// cap.
int MyGameManager::WaveReached() const {
  const auto* waves = enemyWaveSystem ? enemyWaveSystem->waveGenerator.get() : nullptr;
  // Past the last wave the wave number runs one beyond the table.
  return waves ? std::min(currentWave() + 1, waves->GetWavesCount()) : currentWave() + 1;
}

// Without a wave system this is 0, which WaveReached reports as wave 1.
int MyGameManager::currentWave() const { return enemyWaveSystem ? enemyWaveSystem->currentWaveNumber : 0; }

void MyGameManager::LogWaveManagerMetrics(const std::string& eventName, int waveNumber, int points) {
  // A failed analytics call becomes a warning, so it cannot interrupt Init or the game over
  // sequence.
  try {
    AnalyticsGateway::LogEvent(eventName, {{"Wave", waveNumber}, {"Score", points}});
  } catch (const std::exception& e) {
    platform::Log::Warning(std::string("analytics: ") + e.what());
  }
}

}  // namespace game
