#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "app_core/scene_agent_base.h"
#include "app_core/utilities/date_helper.h"

// The return from the background: the start-up pop-ups are offered again, a screen that must
// not be resumed is left, and after a long absence the most volatile data is reloaded under
// the overlay and the current screen rebuilt from it.
namespace core {

struct ReloadApp {
  // Seconds away from which the current screen is rebuilt.
  static constexpr std::int64_t TimeToReloadScene = 60;
  // Seconds away from which the data blocks are reloaded.
  static constexpr std::int64_t TimeToReloadData = 30;
};

// What the resume reload asks of the current screen's header; the header implements it.
class ReloadableHeader {
 public:
  // Reloads alarms, economy and condition items from the server and redraws.
  virtual void UpdateHeader() = 0;

 protected:
  ~ReloadableHeader() = default;
};

// Added once to every screen by ViewBase::LoadView. Only the current screen answers.
class ReloadData : public SceneAgentBase {
 public:
  static constexpr std::array<std::string_view, 9> _scenesToReload{"playersMarketAuction",
                                                                   "playerCard",
                                                                   "warmUps",
                                                                   "applyTrainings",
                                                                   "facilities",
                                                                   "myMatches",
                                                                   "schedule",
                                                                   "shop",
                                                                   "home"};
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 1> _scenesRedirect{
      {{"challengesMultiplayerSearch", "challenges"}}};
  // One per reload request: the overlay closes once every answer has come.
  static constexpr int ReloadSteps = 7;

  // Whether a tutorial of that type is done; the tutorial feature registers it. A type the
  // status does not list reads as done; it raises when the status does not read. None: no
  // pop-up queue on return.
  static inline bool (*IsTutorialDone)(std::string_view type) = nullptr;
  // Hands the purchases paid and not yet credited to the server again; the shop registers it.
  static inline void (*HandOffPendingPurchases)() = nullptr;

  // Whole seconds from the last pause to now on the local clock; a clock set back counts 0,
  // and before the first pause the absence is very long.
  static std::int64_t SecondsAway();
  // Engine resets: no pause yet.
  static void ResetState() { _dateTimeAppPaused = utilities::DateTime::MinValue(); }

  bool IsPaused() const { return _isPaused; }

 protected:
  void OnPause() override;
  void OnResume() override;

 private:
  bool IsCurrentScreen() const;
  void StartPopUpQueue();
  bool Redirect();
  // The seven reloads; once all have answered, the screen is rebuilt when `rebuild`.
  void ReloadBlocks(bool rebuild);

  static inline utilities::DateTime _dateTimeAppPaused = utilities::DateTime::MinValue();
  bool _isPaused = false;
  std::string _currentScene;
};

}  // namespace core
