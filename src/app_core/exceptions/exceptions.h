#pragma once

#include <stdexcept>
#include <string>

// The game's own exceptions. Each carries its class name as message and ends a flow early; the
// code that throws one, or its caller, catches it and shows an information pop-up or goes on.
namespace core::exceptions {

class ExceptionBase : public std::invalid_argument {
 public:
  explicit ExceptionBase(const std::string& className) : std::invalid_argument(className) {}
  // What went wrong in words, for the log; the message stays the class name.
  const std::string& Detail() const { return detail_; }

 protected:
  ExceptionBase(const std::string& className, std::string detail)
      : std::invalid_argument(className), detail_(std::move(detail)) {}

 private:
  std::string detail_;
};

#define HOOPREIGN_GAME_EXCEPTION(Name) \
  class Name : public ExceptionBase {  \
   public:                             \
    Name() : ExceptionBase(#Name) {}   \
  };

HOOPREIGN_GAME_EXCEPTION(ButtonDontHaveAccessException)
HOOPREIGN_GAME_EXCEPTION(ChallengeCoundntBeSimulatedException)
HOOPREIGN_GAME_EXCEPTION(ContentPrefabIsMissingException)
HOOPREIGN_GAME_EXCEPTION(DayWithoutMatchesException)
HOOPREIGN_GAME_EXCEPTION(EmptyListException)
HOOPREIGN_GAME_EXCEPTION(GameNoSimulatedException)
HOOPREIGN_GAME_EXCEPTION(GameSimulatedException)
HOOPREIGN_GAME_EXCEPTION(LineUpSwitchPlayersDoneException)
HOOPREIGN_GAME_EXCEPTION(NoButtonAccessException)
HOOPREIGN_GAME_EXCEPTION(NotGamesSimulatedException)
HOOPREIGN_GAME_EXCEPTION(NotGamesToBeSimulatedException)
HOOPREIGN_GAME_EXCEPTION(NotGameWithMatchingIdException)
HOOPREIGN_GAME_EXCEPTION(NotPlayersRecommendedFoundException)
HOOPREIGN_GAME_EXCEPTION(NotToGoBackException)
HOOPREIGN_GAME_EXCEPTION(NoWarmUpsSelectedException)
HOOPREIGN_GAME_EXCEPTION(PlayerNotExistInRosterException)
HOOPREIGN_GAME_EXCEPTION(SchedulerCentralIdNotSetException)
HOOPREIGN_GAME_EXCEPTION(StoreProductNotDefinedException)
HOOPREIGN_GAME_EXCEPTION(TeamIdNotPlayThisGameException)
HOOPREIGN_GAME_EXCEPTION(TutorialCompletedException)

#undef HOOPREIGN_GAME_EXCEPTION

// Beyond the twenty above: the failures of the data helpers, so that a server answer of the
// wrong shape ends in a caught game exception rather than undefined behaviour.

// A value of the wrong kind, or a text that is not in the format asked for.
class InvalidConversionException : public ExceptionBase {
 public:
  explicit InvalidConversionException(std::string detail = {})
      : ExceptionBase("InvalidConversionException", std::move(detail)) {}
};

// An absent or empty value where one is required.
class MissingValueException : public ExceptionBase {
 public:
  explicit MissingValueException(std::string detail = {})
      : ExceptionBase("MissingValueException", std::move(detail)) {}
};

// A repository's data is still missing after its one blocking reload.
class DependencesNotLoadedException : public ExceptionBase {
 public:
  explicit DependencesNotLoadedException(std::string detail = {})
      : ExceptionBase("DependencesNotLoadedException", std::move(detail)) {}
};

}  // namespace core::exceptions
