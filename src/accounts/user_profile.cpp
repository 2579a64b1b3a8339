/*
 * Fills the profile screen from the server's account record and turns its buttons into requests.
 * Opening the view starts a session request; its answer runs SetupScene, which loads a button into
 * each panel's container and gives the save actions the widgets they will read. A click then
 * builds a request from those widgets plus values in UserLogInInfo that the form does not show,
 * such as the language. Answers may arrive after the screen has gone, so the save callbacks hold
 * handles and look their targets up again before touching them.
 */
#include "accounts/user_profile.h"

#include <memory>
#include <string>

#include "accounts/account_helpers.h"
#include "accounts/validation_buttons.h"
#include "app_core/configs/colors.h"
#include "app_core/configs/prefabs.h"
#include "app_core/configs/scenes.h"
#include "app_core/configs/view_names.h"
#include "app_core/utilities/color_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/resource/template.h"
#include "season/server/loaders.h"
#include "server/loaders/server_data_repository.h"
#include "server/session/session_seams.h"
#include "server/session/user_repository.h"
#include "team/repositories/team_repository.h"
#include "team/server/loaders.h"
#include "ui_kit/header.h"
#include "ui_kit/loading.h"
#include "ui_kit/pooling.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/redirects/log_out.h"
#include "ui_kit/ui_links.h"

namespace Views::userProfile {
namespace {

using configs::Colors;
using repositories::ServerConexion::ServerDataRepository;
using repositories::session::ObjUserInfo;
using repositories::session::SessionRepository;
using Views::session::LoadCustomButton;

// Gives null both when no descendant has the name and when it lacks a T, so the result can be
// stored in a handle and checked on use.
template <class T>
T* DeepBehaviour(engine::Object& root, std::string_view name) {
  engine::Object* o = root.FindDeepChild(name);
  return o != nullptr ? o->GetBehaviour<T>() : nullptr;
}

}  // namespace

void UserProfile::OnEnableView() {
  // Runs before the session request is sent, so SetupScene, which reads the team name from
  // TeamRepository, comes after the reload.
  ServerDataRepository::Make<repositories::ServerConexion::ServerDataTeamRepository>()
      ->GetFromServerSync();
  // Drops the record of an earlier opening; it must come before the request, which is given this
  // same object.
  UserLogInInfo = ObjUserInfo{};
  engine::Handle<UserProfile> self(this);
  SessionRepository::Instance().GetUserSessionInfo(
      UserLogInInfo,
      [self](const ObjUserInfo& record) {
        if (UserProfile* p = self.Get()) p->SetupScene(record);
      },
      [self] {
        if (UserProfile* p = self.Get()) p->CallbackKo();
      });
}

void UserProfile::SetupScene(const ObjUserInfo& record) {
  CreateSaveTeamNameButton();
  CreateSaveMailButton();
  // Stored before the fields are filled, because the e-mail is read from UserLogInInfo. The save
  // buttons created above hold the screen, not a copy of the record, and read it when clicked.
  UserLogInInfo = record;
  SetCurrentTeamNameAndEmail(repositories::team::TeamRepository::Instance().GetTeamName());
  CreateDeleteAccountButton();
  CreateLogOutButton();
}

void UserProfile::SetCurrentTeamNameAndEmail(const std::string& teamName) {
  Views::userProfile::ObjViewUserProfile* view = ObjViewUserProfile.Get();
  if (view == nullptr) return;
  if (auto* editor = view->ObjViewTeamNameEditor.Get()) {
    if (engine::Label* name = editor->CurrentTeamName.Get()) name->SetText(teamName);
  }
  // A guest's e-mail field is left untouched; the team name above is shown for both kinds of
  // account.
  if (SessionRepository::Instance().IsInvited()) return;
  if (auto* editor = view->ObjViewMailAndPasswordEditor.Get()) {
    if (engine::InputField* mail = editor->EmailField.Get()) mail->SetText(UserLogInInfo.Email);
  }
}

void UserProfile::CreateSaveTeamNameButton() {
  Views::userProfile::ObjViewUserProfile* view = ObjViewUserProfile.Get();
  auto* editor = view != nullptr ? view->ObjViewTeamNameEditor.Get() : nullptr;
  engine::Object* host = editor != nullptr ? editor->SaveNameButtonContainer.Get() : nullptr;
  auto* button = LoadCustomButton(host, "save", Colors::GreenBtn);
  if (button == nullptr) return;
  auto* save = button->SetAction<Actions::userProfile::SaveNewTeamName>();
  engine::Object& screen = GetObject();
  // These are found by name from the screen's root, so renaming an object in the template without
  // changing ViewNames leaves the handle empty. An empty TeamName makes the click do nothing; an
  // empty display or alert is skipped.
  save->SaveTeamNameButton = screen.FindDeepChild(configs::ViewNames::Profile::SaveTeamNameButton);
  save->TeamNameDisplay = screen.FindDeepChild(configs::ViewNames::Profile::TeamNameDisplay);
  save->TeamNameAlert =
      DeepBehaviour<engine::Label>(screen, configs::ViewNames::Profile::TeamNameAlert);
  save->TeamName = DeepBehaviour<engine::InputField>(screen, configs::ViewNames::Profile::TeamName);
  save->UserProfile = this;
  // A name its validator refuses cannot be sent.
  auto* control = host->GetOrAddBehaviour<Views::session::NameValidationButtonControl>();
  control->TeamNameInput = save->TeamName;
  control->TeamNameAlert = save->TeamNameAlert;
  control->ButtonComponent = save->ButtonPressed;
  control->ButtonActiveColor = ::core::utilities::ColorHelper::ToColor(Colors::GreenBtn);
  // Starts hidden, and a second call hides it again; it has to be switched on before a name can be
  // saved.
  host->SetActive(false);
}

void UserProfile::CreateSaveMailButton() {
  Views::userProfile::ObjViewUserProfile* view = ObjViewUserProfile.Get();
  auto* editor = view != nullptr ? view->ObjViewMailAndPasswordEditor.Get() : nullptr;
  if (editor == nullptr) return;
  auto* button = LoadCustomButton(editor->SaveMailButtonContainer.Get(), "save", Colors::GreenBtn);
  if (button == nullptr) return;
  auto* save = button->SetAction<Actions::userProfile::SaveMailAndPassword>();
  save->MailInputField = editor->EmailField;
  save->PassInputField = editor->PasswordField;
  if (auto* names = view->ObjViewTeamNameEditor.Get())
    save->CurrentTeamName = names->CurrentTeamName;
  save->UserProfile = this;
}

void UserProfile::CreateActionButtons() {
  CreateSaveTeamNameButton();
  CreateSaveMailButton();
}

void UserProfile::CreateDeleteAccountButton() {
  Views::userProfile::ObjViewUserProfile* view = ObjViewUserProfile.Get();
  auto* panel = view != nullptr ? view->ObjViewDeleteAccountPanel.Get() : nullptr;
  if (panel == nullptr) return;
  // This button only opens the confirmation; the request is sent by DeleteAccount, from a button
  // inside the pop-up.
  if (auto* button = LoadCustomButton(panel->DeleteAccountButtonContainer.Get(), "deleteAccount",
                                      Colors::Red)) {
    button->SetAction<Actions::userProfile::ShowDeleteAccountConfirmation>();
  }
}

void UserProfile::CreateLogOutButton() {
  Views::userProfile::ObjViewUserProfile* view = ObjViewUserProfile.Get();
  auto* panel = view != nullptr ? view->ObjViewLogOutPanel.Get() : nullptr;
  if (panel == nullptr) return;
  if (SessionRepository::Instance().IsInvited()) {
    panel->GetObject().SetActive(false);
    return;
  }
  engine::Object* host = panel->LogOutButtonContainer.Get();
  auto* button = LoadCustomButton(host, "logout", Colors::Blue);
  if (button == nullptr) return;
  button->SetAction<repositories::session::LogOut>();
}

}  // namespace Views::userProfile

namespace Actions::userProfile {
namespace {

using repositories::ServerConexion::ServerDataRepository;
using repositories::session::ObjSaveProfile;
using repositories::session::ObjUserInfo;
using repositories::session::UserRepository;

// Asks the server for one data slot again and runs ok on success; the callback is attached before
// the request starts, so an early answer cannot miss it.
template <class Loader>
void Reload(engine::Behaviour* owner, std::function<void()> ok) {
  auto loader = ServerDataRepository::Make<Loader>();
  loader->SetActionOnOk(owner, std::move(ok));
  loader->GetFromServer(false);
}

}  // namespace

// Opens the editor: the input and the save button appear and the clicked object hides itself.
// Parts whose handle is empty are skipped.
void EditTeamName::OnClickAction() {
  if (auto* editor = ObjViewTeamNameEditor.Get()) {
    // Nothing is wrong before the player types: the alert waits for the first change or save.
    if (auto* validator = editor->TeamNameValidator.Get()) validator->InitializeTextField("");
  }
  if (engine::Object* o = TeamNameInputContainer.Get()) o->SetActive(true);
  if (engine::Object* o = SaveTeamNameButton.Get()) o->SetActive(true);
  GetObject().SetActive(false);
}

void SaveNewTeamName::OnClickAction() {
  engine::InputField* input = TeamName.Get();
  Views::userProfile::UserProfile* profile = UserProfile.Get();
  // Leaves before the overlay opens, since no answer would come to close it.
  if (input == nullptr || profile == nullptr) return;
  core::Loading::Open(1);
  // One overlay step for each reload; the save itself counts for none, so the overlay stays at 0
  // of 7 until the first reload answers.
  core::Loading::SetSteps(Reloads);
  // A leftover count would end the next round early: starting from 5, the second answer would
  // already reach 7.
  _steps = 0;
  ObjSaveProfile body;
  body.TeamName = input->Text();
  body.UserName = profile->UserLogInInfo.Email;
  body.Language = profile->UserLogInInfo.Language;
  engine::Handle<SaveNewTeamName> self(this);
  UserRepository::Instance().SaveTeamName(
      body,
      [self] {
        SaveNewTeamName* save = self.Get();
        if (save == nullptr) return;
        Views::userProfile::UserProfile* p = save->UserProfile.Get();
        engine::InputField* name = save->TeamName.Get();
        if (p != nullptr && name != nullptr) {
          if (auto* view = p->ObjViewUserProfile.Get()) {
            if (auto* editor = view->ObjViewTeamNameEditor.Get()) {
              if (engine::Label* shown = editor->CurrentTeamName.Get())
                shown->SetText(name->Text());
            }
          }
        }
        // Comes after the label is set, because it empties the input the label's text is taken
        // from.
        save->CloseEditor();
        save->StartReloads();
      },
      [self] {
        // No reload will follow a failed save, so no step would complete the overlay and it is
        // closed directly.
        if (SaveNewTeamName* save = self.Get()) save->CloseEditor();
        core::LoadingOverlayPrefab::Close();
      });
}

void SaveNewTeamName::StartReloads() {
  using namespace repositories::ServerConexion;
  auto step = [this] { AddStep(); };
  // The number of calls here must match Reloads: with an eighth call and Reloads still 7, AddStep
  // would refresh the header one answer early.
  Reload<ServerDataStandingRepository>(this, step);
  Reload<ServerDataRosterPlayerStatsRepository>(this, step);
  Reload<ServerDataSchedulerInfoRepository>(this, step);
  Reload<ServerDataMyMatchesRepository>(this, step);
  Reload<ServerDataTeamRepository>(this, step);
  Reload<ServerDataRosterRepository>(this, step);
  Reload<ServerDataTeamHistoryRepository>(this, step);
}

// Called once per answered reload. Calls 1 to 6 advance only the overlay; the seventh also resets
// the count and refreshes the name in the header.
void SaveNewTeamName::AddStep() {
  core::Loading::AddStepCompleted();
  if (++_steps < Reloads) return;
  _steps = 0;
  if (UpdateHeaderTeamName) {
    UpdateHeaderTeamName();
  } else if (auto* header = dynamic_cast<core::Header*>(core::links::CurrentHeader())) {
    header->UpdateTeamName();
  }
}

void SaveNewTeamName::CloseEditor() {
  if (engine::InputField* input = TeamName.Get()) input->SetText("");
  if (engine::Label* alert = TeamNameAlert.Get()) alert->SetText("");
  if (engine::Object* o = TeamNameDisplay.Get()) o->SetActive(true);
  if (engine::Object* o = SaveTeamNameButton.Get()) o->SetActive(false);
  // Only hides the object; the action lives on, and after a successful save StartReloads still
  // runs on it.
  GetObject().SetActive(false);
}

// Sends two requests in a row: the first stores e-mail and password, and only its success starts
// the second, which updates the user record with the new address.
void SaveMailAndPassword::OnClickAction() {
  Views::userProfile::UserProfile* profile = UserProfile.Get();
  engine::InputField* mail = MailInputField.Get();
  engine::InputField* pass = PassInputField.Get();
  if (profile == nullptr || mail == nullptr || pass == nullptr) return;
  const engine::Label* teamName = CurrentTeamName.Get();
  ObjSaveProfile body;
  body.TeamName = teamName != nullptr ? teamName->Text() : "";
  body.UserName = mail->Text();
  body.Password = pass->Text();
  body.Language = profile->UserLogInInfo.Language;
  // Kept from the click, because the field may be edited before the answers come; the second
  // request and the final text use this copy.
  _newMailAddress = mail->Text();
  engine::Handle<SaveMailAndPassword> self(this);
  // One change at a time: the button stays busy until the second POST has been answered.
  auto work = HoldWork();
  // Each way out ends the hold once: a refused first request, a screen that has gone, and either
  // answer to the second.
  UserRepository::Instance().SaveNewMailAndPass(
      body,
      [self, work]() mutable {
        SaveMailAndPassword* save = self.Get();
        Views::userProfile::UserProfile* p = save != nullptr ? save->UserProfile.Get() : nullptr;
        // With the screen gone, its language and status cannot be read, so the second request is
        // not sent.
        if (p == nullptr) return work.Done();
        const engine::Label* name = save->CurrentTeamName.Get();
        ObjUserInfo info;
        info.TeamName = name != nullptr ? name->Text() : "";
        info.Email = save->_newMailAddress;
        // The club's real values, not the zeros of the log-in check, which would overwrite them.
        info.Language = p->UserLogInInfo.Language;
        info.SetUserGeneralLevel(repositories::team::TeamRepository::Instance().GetTeamLevel());
        info.Status = p->UserLogInInfo.Status;
        UserRepository::Instance().UpdateUserInfo(
            info,
            [self, work]() mutable {
              // Done comes before the handle check, so the hold ends even if the action has gone.
              work.Done();
              SaveMailAndPassword* s = self.Get();
              if (s == nullptr) return;
              if (engine::InputField* m = s->MailInputField.Get()) m->SetText(s->_newMailAddress);
              if (engine::InputField* pw = s->PassInputField.Get()) pw->SetText("");
            },
            [work]() mutable { work.Done(); });
      },
      [work]() mutable { work.Done(); });
}

void ShowDeleteAccountConfirmation::OnClickAction() {
  auto* popUp = GetObject().AddBehaviour<core::ShowPopUp>();
  popUp->RenamePopUpTitle("deleteAccountLabel");
  engine::TemplateRef source =
      core::links::RegistryTemplate(configs::Prefabs::UserProfileDeleteAccount::Name);
  engine::Object* content = source ? engine::Templates::Instantiate(source, nullptr) : nullptr;
  if (content == nullptr) {
    engine::LogError("profile: no DeleteAccountWarningContent template");
    // The pop-up behaviour was added before the content was known to exist; without this, each
    // failed click would leave one more on the object.
    engine::Destroy(popUp);
    return;
  }
  content->SetName(std::string(configs::Prefabs::UserProfileDeleteAccount::Name));
  if (engine::Object* message = content->FindDeepChild("MessageText")) {
    if (auto* label = message->GetBehaviour<engine::Label>()) {
      label->SetText(core::links::Translate("deleteAccountQuestion", true));
    }
  }
  if (engine::Object* host =
          content->FindDeepChild(configs::Prefabs::CustomButton::BtnBackground)) {
    if (auto* button =
            Views::session::LoadCustomButton(host, "deleteAccount", configs::Colors::Red)) {
      // The delete action is handed the pop-up it sits in, and nothing is deleted until this
      // second button is clicked.
      button->SetAction<DeleteAccount>()->ShowPopUp = popUp;
    }
  }
  popUp->Open(content);
}

void DeleteAccount::OnClickAction() {
  core::Loading::Open(1);
  core::Loading::SetSteps(1);
  // The pop-up, and this action with it, is gone when the answer comes.
  const bool sent = UserRepository::Instance().DeleteAccount({}, [] {
    // The callback captures nothing, so it can run after this action is destroyed. The new scene
    // is requested before the view pool is emptied, and the single overlay step is completed last.
    repositories::session::LoadScene(configs::Scenes::SignUpSelect);
    if (core::Pooling* pool = core::links::ViewPool()) pool->CleanUp();
    core::Loading::AddStepCompleted();
  });
  // When nothing was sent the callback will not complete the step, so it is completed here and the
  // overlay does not wait.
  if (!sent) core::Loading::AddStepCompleted();
}

}  // namespace Actions::userProfile

ENGINE_REGISTER_BEHAVIOUR(Views::userProfile::ObjViewTeamNameEditor,
                          "Views.userProfile.ObjViewTeamNameEditor")
ENGINE_REGISTER_BEHAVIOUR(Views::userProfile::ObjViewMailAndPasswordEditor,
                          "Views.userProfile.ObjViewMailAndPasswordEditor")
ENGINE_REGISTER_BEHAVIOUR(Views::userProfile::ObjViewLogOutPanel,
                          "Views.userProfile.ObjViewLogOutPanel")
ENGINE_REGISTER_BEHAVIOUR(Views::userProfile::ObjViewDeleteAccountPanel,
                          "Views.userProfile.ObjViewDeleteAccountPanel")
ENGINE_REGISTER_BEHAVIOUR(Views::userProfile::ObjViewUserProfile,
                          "Views.userProfile.ObjViewUserProfile")
ENGINE_REGISTER_BEHAVIOUR(Views::userProfile::UserProfile, "Views.userProfile.UserProfile")
ENGINE_REGISTER_BEHAVIOUR(Actions::userProfile::EditTeamName, "Actions.userProfile.EditTeamName")
ENGINE_REGISTER_BEHAVIOUR(Actions::userProfile::SaveNewTeamName,
                          "Actions.userProfile.SaveNewTeamName")
ENGINE_REGISTER_BEHAVIOUR(Actions::userProfile::SaveMailAndPassword,
                          "Actions.userProfile.SaveMailAndPassword")
ENGINE_REGISTER_BEHAVIOUR(Actions::userProfile::ShowDeleteAccountConfirmation,
                          "Actions.userProfile.ShowDeleteAccountConfirmation")
ENGINE_REGISTER_BEHAVIOUR(Actions::userProfile::DeleteAccount, "Actions.userProfile.DeleteAccount")
