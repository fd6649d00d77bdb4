/*
 * Decides when a phrase is due and hands it to the phrase player, which may refuse it. The outcome
 * is kept in flags on the shared StatesExtension: Ready means a phrase is owed, Played that
 * TryPlay accepted it. Event handlers make the first attempt, and StateInitialized picks up what
 * is still owed.
 */
#include "game/composition/narrator/states_extension_phrases.h"

namespace game {

StatesExtension::Phrases::Phrases(StatesExtension& states, GameState& gameState, Advertisement& advertisement,
                                  PhrasePlayer& phrasePlayer, SoundsData& soundsData, ExitScene& exitScene,
                                  Travel& travel, EPOneData::PlotEPOne& plotEPOne, IPlayerAbduction& abduction,
                                  GameplayTimersUpdate& gameplayTimers, Pause& pause)
    : _states(states),
      _gameState(gameState),
      _advertisement(advertisement),
      _phrasePlayer(phrasePlayer),
      _soundsData(soundsData),
      _exitScene(exitScene),
      _travel(travel),
      _plotEPOne(plotEPOne),
      _abduction(abduction),
      _gameplayTimers(gameplayTimers),
      _pause(pause) {
  _ads = _advertisement.OnSuccess.Subscribe([this] { AdsStop(); });
  _state = _plotEPOne.OnStateInitialized.Subscribe([this] { StateInitialized(); });
  _abducted = _abduction.OnAbductAnimationEnd().Subscribe([this] { Abducted(); });
  _pauseOver = _gameplayTimers.OnPauseTimeOver.Subscribe([this] { PauseTimeOver(); });
  _tasksOver = _gameplayTimers.OnTasksTimeOver.Subscribe([this] { TasksTimeOver(); });
  _pauseChanged = _pause.OnPauseChanged.Subscribe([this] { PauseChanged(); });
}

void StatesExtension::Phrases::Dispose() {
  _advertisement.OnSuccess.Unsubscribe(_ads);
  _plotEPOne.OnStateInitialized.Unsubscribe(_state);
  _abduction.OnAbductAnimationEnd().Unsubscribe(_abducted);
  _gameplayTimers.OnPauseTimeOver.Unsubscribe(_pauseOver);
  _gameplayTimers.OnTasksTimeOver.Unsubscribe(_tasksOver);
  _pause.OnPauseChanged.Unsubscribe(_pauseChanged);
}

void StatesExtension::Phrases::PauseTimeOver() {
  // Only the first expiry gets past this test. Ready is set before the attempt, so after a refusal
  // PauseChanged and StateInitialized can try again.
  if (_states.PauseWaitPlayed || _states.PauseWaitReady) return;
  _states.PauseWaitReady = true;
  _states.PauseWaitPlayed = TryPlay(_soundsData.PauseWaitPhrase());
}

void StatesExtension::Phrases::PauseChanged() {
  if (_pause.IsPause()) return;
  if (_states.PauseWaitReady && !_states.PauseWaitPlayed) _states.PauseWaitPlayed = TryPlay(_soundsData.PauseWaitPhrase());
}

void StatesExtension::Phrases::TasksTimeOver() {
  if (_states.LongTimePlayed || _states.LongTimeReady) return;
  _states.LongTimeReady = true;
  // Ready is already set at this point, so a phrase held back by the ending is still owed at the
  // next state start.
  if (Ending()) return;
  _states.LongTimePlayed = TryPlay(_soundsData.LongTimePhrase());
}

void StatesExtension::Phrases::AdsStop() {
  // With a threshold of 3, counts 1 and 2 return here, while 3 and above go on. A refusal below
  // leaves Ready unset, so the next successful advertisement tries again.
  if (_states.AdsPhrasePlayed || _advertisement.InterstitialCounter() < _soundsData.InterstitialToPhrase()) return;
  if (Ending()) {
    _states.AdsPhraseReady = true;
    return;
  }
  _states.AdsPhrasePlayed = TryPlay(_soundsData.AdsPhrase());
}

void StatesExtension::Phrases::Abducted() {
  // A refused phrase is not marked as owed; it gets another chance only from an abduction that
  // again finds one life.
  if (_states.LastLifePlayed || _gameState.Lifes() != 1 || _gameState.Difficulty() == Difficulty::Ghost) return;
  _states.LastLifePlayed = TryPlay(_soundsData.LastLifePhrase());
}

void StatesExtension::Phrases::StateInitialized() {
  // The chain makes at most one attempt per state start, in the order ads, pause, long time. A
  // refused attempt does not fall through to the next phrase.
  if (_states.AdsPhraseReady && !_states.AdsPhrasePlayed) {
    bool played = TryPlay(_soundsData.AdsPhrase());
    _states.AdsPhrasePlayed = played;
    // A refusal also withdraws the ads debt, returning the phrase to AdsStop, whereas the other
    // two stay owed until they are played.
    _states.AdsPhraseReady = played;
  } else if (_states.PauseWaitReady && !_states.PauseWaitPlayed) {
    _states.PauseWaitPlayed = TryPlay(_soundsData.PauseWaitPhrase());
  } else if (_states.LongTimeReady && !_states.LongTimePlayed) {
    _states.LongTimePlayed = TryPlay(_soundsData.LongTimePhrase());
  }
}

}  // namespace game
