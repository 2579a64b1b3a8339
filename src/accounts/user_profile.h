#pragma once

#include <functional>
#include <string>

#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/ui/components.h"
#include "engine/ui/widgets.h"
#include "server/session/session.h"
#include "server/session/validators.h"
#include "ui_kit/action_base.h"
#include "ui_kit/view_base.h"

// The profile screen "userProfile": the club's name, the account's e-mail and password, log-out
// and deleting the account. Every change is a request; the screen refreshes only what it shows.
namespace Actions::userProfile {
class EditTeamName;
}

namespace Views::userProfile {

class ObjViewTeamNameEditor : public core::SceneAgentBase {
 public:
  engine::Handle<engine::Label> CurrentTeamName;
  engine::Handle<engine::Object> SaveNameButtonContainer;
  engine::Handle<engine::Object> TeamNameInputSection;
  engine::Handle<repositories::session::ObjViewPrefabInput> ObjViewPrefabInput;
  engine::Handle<repositories::session::TeamNameValidator> TeamNameValidator;
  engine::Handle<Actions::userProfile::EditTeamName> EditTeamName;
  ENGINE_FIELDS(CurrentTeamName, SaveNameButtonContainer, TeamNameInputSection, ObjViewPrefabInput,
                TeamNameValidator, EditTeamName)
};

class ObjViewMailAndPasswordEditor : public core::SceneAgentBase {
 public:
  engine::Handle<engine::Object> MailInputSection;
  engine::Handle<engine::Object> PasswordInputSection;
  engine::Handle<engine::Object> SaveMailButtonContainer;
  engine::Handle<engine::InputField> EmailField;
  engine::Handle<engine::InputField> PasswordField;
  engine::Handle<repositories::session::ObjViewPrefabInput> ObjViewMailInput;
  engine::Handle<repositories::session::ObjViewPrefabInput> ObjViewPasswordInput;
  ENGINE_FIELDS(MailInputSection, PasswordInputSection, SaveMailButtonContainer, EmailField,
                PasswordField, ObjViewMailInput, ObjViewPasswordInput)
};

class ObjViewLogOutPanel : public core::SceneAgentBase {
 public:
  engine::Handle<engine::Object> LogOutButtonContainer;
  ENGINE_FIELDS(LogOutButtonContainer)
};

class ObjViewDeleteAccountPanel : public core::SceneAgentBase {
 public:
  engine::Handle<engine::Object> DeleteAccountButtonContainer;
  ENGINE_FIELDS(DeleteAccountButtonContainer)
};

class ObjViewUserProfile : public core::SceneAgentBase {
 public:
  engine::Handle<Views::userProfile::ObjViewTeamNameEditor> ObjViewTeamNameEditor;
  engine::Handle<Views::userProfile::ObjViewMailAndPasswordEditor> ObjViewMailAndPasswordEditor;
  engine::Handle<Views::userProfile::ObjViewLogOutPanel> ObjViewLogOutPanel;
  engine::Handle<Views::userProfile::ObjViewDeleteAccountPanel> ObjViewDeleteAccountPanel;
  ENGINE_FIELDS(ObjViewTeamNameEditor, ObjViewMailAndPasswordEditor, ObjViewLogOutPanel,
                ObjViewDeleteAccountPanel)
};

class UserProfile : public core::ViewBase {
 public:
  engine::Handle<Views::userProfile::ObjViewUserProfile> ObjViewUserProfile;
  repositories::session::ObjUserInfo UserLogInInfo;
  ENGINE_FIELDS_WITH_BASE(core::ViewBase, ObjViewUserProfile)

  void SetupScene(const repositories::session::ObjUserInfo& record);
  void SetCurrentTeamNameAndEmail(const std::string& teamName);
  void CreateSaveTeamNameButton();
  void CreateSaveMailButton();
  void CreateActionButtons();
  void CreateDeleteAccountButton();
  // Hidden for a guest account.
  void CreateLogOutButton();
  void CallbackKo() {}

 protected:
  // Reloads the team record (blocking), then asks the server for the account's e-mail and
  // language and fills the screen with the answer.
  void OnEnableView() override;
};

}  // namespace Views::userProfile

namespace Actions::userProfile {

class EditTeamName : public core::ActionBase {
 public:
  engine::Handle<engine::Object> TeamNameInputContainer;
  engine::Handle<engine::Object> SaveTeamNameButton;
  engine::Handle<Views::userProfile::ObjViewTeamNameEditor> ObjViewTeamNameEditor;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, TeamNameInputContainer, SaveTeamNameButton,
                          ObjViewTeamNameEditor)

 protected:
  void OnClickAction() override;
};

// Saves the club name, then (after the save succeeded, so they read the new name) reloads the
// seven slots that show it, one overlay step each; the header's name is refreshed once all
// seven have answered.
class SaveNewTeamName : public core::ActionBase {
 public:
  SaveNewTeamName() { SingleFlight = true; }
  static constexpr int Reloads = 7;
  engine::Handle<engine::Object> TeamNameDisplay;
  engine::Handle<engine::Object> SaveTeamNameButton;
  engine::Handle<engine::Label> TeamNameAlert;
  engine::Handle<engine::InputField> TeamName;
  engine::Handle<Views::userProfile::UserProfile> UserProfile;
  int _steps = 0;

  // Replaces the refresh of the current header's club name (tests watch it here).
  static inline std::function<void()> UpdateHeaderTeamName;

  void AddStep();
  void CloseEditor();

 protected:
  void OnClickAction() override;

 private:
  void StartReloads();
};

class SaveMailAndPassword : public core::ActionBase {
 public:
  SaveMailAndPassword() { SingleFlight = true; }
  engine::Handle<engine::InputField> MailInputField;
  engine::Handle<engine::InputField> PassInputField;
  engine::Handle<engine::Label> CurrentTeamName;
  engine::Handle<Views::userProfile::UserProfile> UserProfile;
  std::string _newMailAddress;

 protected:
  void OnClickAction() override;
};

class ShowDeleteAccountConfirmation : public core::ActionBase {
 protected:
  void OnClickAction() override;
};

class DeleteAccount : public core::ActionBase {
 public:
  DeleteAccount() { SingleFlight = true; }

 protected:
  void OnClickAction() override;
};

}  // namespace Actions::userProfile
