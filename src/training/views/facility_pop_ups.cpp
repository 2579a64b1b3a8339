/*
 * Builds the facility pop-up that a tile opens, and the information and upgrade pop-ups that open
 * over it. A click refreshes the two state flags, instantiates a body template, dresses its blocks
 * from a stored facility status, and hands the finished body to a ShowPopUp component. The blocks'
 * actions receive their own copy of that status and a handle to the pop-up, so both must be set
 * before the blocks are filled. The upgrade pop-up reuses the information pop-up's opening
 * sequence and overrides its content and bars. Missing templates, holders or level entries are
 * mostly logged and that part left out, so a pop-up can open incomplete.
 */
#include "training/views/facility_pop_ups.h"

#include <algorithm>
#include <string>

#include "app_core/configs/colors.h"
#include "app_core/configs/images.h"
#include "app_core/configs/prefabs.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/color_helper.h"
#include "app_core/utilities/date_helper.h"
#include "app_core/utilities/var_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/resource/template.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "season/marketing/collect_coins.h"
#include "training/actions/facility_actions.h"
#include "training/configs/facilities.h"
#include "training/repositories/facilities_repository.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/progress/progress_bar.h"
#include "ui_kit/redirects/redirects.h"
#include "ui_kit/ui_helper.h"
#include "ui_kit/ui_links.h"

namespace Views::Facilities {
namespace {

using configs::Colors;
using ::core::utilities::VarHelper;
using repositories::facilities::FacilitiesRepository;
using repositories::facilities::UserFacilitiesRepository;
using repositories::facilities::objects::ObjLevelConfig;

// Joins sheet and sprite name with a hash, the form SetSprite is given throughout: sheet "a" and
// name "b" give "a#b".
std::string SpriteRef(std::string_view sheet, std::string_view name) {
  return std::string(sheet) + "#" + std::string(name);
}

std::string Tr(std::string_view key) {
  return ::core::links::Translate(key, true);
}

// A new instance of a registry template, named as the registry names it; none (logged) when the
// registry lacks it.
engine::Object* NewFromRegistry(std::string_view name, engine::Object* parent) {
  // An empty reference skips the instantiation, so a missing template and a failed instantiation
  // both end in the one log line below. With a null parent the new object starts detached, which
  // is how the pop-up bodies are made before they are opened.
  engine::TemplateRef source = ::core::links::RegistryTemplate(name);
  engine::Object* made = source ? engine::Templates::Instantiate(source, parent) : nullptr;
  if (made == nullptr) {
    engine::LogError("facilities: no " + std::string(name) + " template");
    return nullptr;
  }
  made->SetName(std::string(name));
  return made;
}

// Finds the view holder on the object itself first, then takes the first one among its children,
// so a template may carry its holder below its root. A null object gives null, which lets callers
// pass the result of a failed instantiation straight in.
template <class T>
T* HolderOf(engine::Object* o) {
  if (o == nullptr) return nullptr;
  if (T* own = o->GetBehaviour<T>()) return own;
  auto below = o->GetBehavioursInChildren<T>();
  return below.empty() ? nullptr : below.front();
}

void SetColor(engine::Graphic* graphic, configs::Rgba8 colour) {
  if (graphic != nullptr) graphic->color = ::core::utilities::ColorHelper::ToColor(colour);
}

// A handle that resolves to nothing is skipped, so a template may leave a label out. The text
// argument has been composed by then in any case.
void SetText(const engine::Handle<engine::Label>& label, std::string text) {
  if (engine::Label* l = label.Get()) l->SetText(std::move(text));
}

// The text runs to the block's right edge, or stops before the cost.
void FitText(ObjViewFacilityPopUpPrincipalBlock& block, bool withCost) {
  if (engine::Label* label = block.Text.Get()) {
    engine::RectTransform rect = engine::RectTransform::Of(label->GetObject());
    // Offsets count from the right anchor, so negative values pull the edge inwards: 250 units
    // leave room for icon and amount, 24 are just a margin. The vertical offset is read back and
    // kept.
    rect.SetOffsetMax({withCost ? -250.f : -24.f, rect.OffsetMax().y});
  }
}

// A block's look: its background, its text's ink to match, and no cost unless one is given.
void DressBlock(ObjViewFacilityPopUpPrincipalBlock& block, configs::Rgba8 background,
                std::string text) {
  // Puts the block into a known state without a cost, whatever the template had. It hides the cost
  // and widens the text, so SetCost has to come after it; the other way round the price would
  // vanish again.
  SetColor(block.Background.Get(), background);
  // The ink depends on this one comparison: a white background gets grey text, and any other
  // colour gets white text.
  const bool light = background == Colors::White;
  if (engine::Label* label = block.Text.Get()) {
    label->SetText(std::move(text));
    SetColor(label, light ? Colors::GrayFacilities : Colors::White);
  }
  SetColor(block.Cost.Get(), light ? Colors::GrayFacilities : Colors::White);
  if (engine::Image* icon = block.CostIcon.Get()) icon->GetObject().SetActive(false);
  if (engine::Label* cost = block.Cost.Get()) cost->GetObject().SetActive(false);
  FitText(block, false);
}

// Turns the cost part on for a block that DressBlock has already coloured. It narrows the text
// first so that a long label does not run under the price, then shows icon and amount, either of
// which may be absent from the template.
void SetCost(ObjViewFacilityPopUpPrincipalBlock& block, std::string_view icon,
             std::int32_t amount) {
  FitText(block, true);
  if (engine::Image* image = block.CostIcon.Get()) {
    image->SetSprite(SpriteRef(configs::Images::Sprites::ButtonsSprites3, icon));
    image->GetObject().SetActive(true);
  }
  if (engine::Label* cost = block.Cost.Get()) {
    cost->SetText(VarHelper::ToFormatNumber(amount));
    cost->GetObject().SetActive(true);
  }
}

// The translation key is composed from the facility code and a fixed suffix, so a new facility
// with a capacity needs a text under that composed key. RestrictionLabel instead takes its key
// from a table.
std::string CapacityLabel(std::string_view facility) {
  return Tr(std::string(facility) + std::string(configs::Facilities::CapacitySuffix));
}

std::string RestrictionLabel(std::string_view facility) {
  return Tr(VarHelper::FindTextValue(facility, configs::Facilities::SectionRestrictions));
}

// A level of a facility's table; none, logged, when the table has no such entry (the bar is
// left out rather than drawn from a level that is not there).
std::optional<ObjLevelConfig> LevelEntry(std::string_view facility, std::int32_t level) {
  // Turns the repository's exception into an empty optional, so that one missing entry costs a bar
  // and not the whole pop-up. Exceptions outside ExceptionBase still pass through to the caller.
  try {
    return FacilitiesRepository::Instance().GetFacilityConfigByLevel(facility, level);
  } catch (const ::core::exceptions::ExceptionBase& e) {
    engine::LogWarning("facilities: no bar for \"" + std::string(facility) + "\" at level " +
                       std::to_string(level) + ": " + e.what());
    return std::nullopt;
  }
}

// The facility's highest entry, which gives the bars their maximum. It fails in the same way as
// LevelEntry: logged, and empty.
std::optional<ObjLevelConfig> TopEntry(std::string_view facility) {
  try {
    return FacilitiesRepository::Instance().GetFacilityMaxConfig(facility);
  } catch (const ::core::exceptions::ExceptionBase& e) {
    engine::LogWarning("facilities: no bar for \"" + std::string(facility) + "\": " + e.what());
    return std::nullopt;
  }
}

// Fills a bar: the main fill, the second one when given, the colours, no percent.
void LoadBar(ObjViewInfluenceEvolutionBar& bar, std::string text, std::int64_t value,
             std::int64_t maximum, std::optional<std::pair<std::int64_t, std::int64_t>> over) {
  // Written before the host is checked, so a bar without a progress object still shows its text.
  SetText(bar.Information, std::move(text));
  engine::Object* host = bar.ProgressBar.Get();
  if (host == nullptr) return;
  auto* progress = host->GetOrAddBehaviour<::Views::ProgressBarV2>();
  progress->Load(value, maximum);
  progress->HidePercent();
  // Anchors on opposite corners with zero offsets stretch the inner bar over its whole parent,
  // whatever size the template gave it.
  if (::Views::ProgressBar* inner = progress->Inner()) {
    engine::RectTransform rect = engine::RectTransform::Of(inner->GetObject());
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
  }
  // With a second fill, the main one holds the larger, future value and the second one the present
  // value. For a capacity going from 100 to 150 out of 500, the main fill is 150/500 and the
  // second 100/500, so the stretch between them is the gain. The present value has the GreenOver
  // colour in both cases, since a lone fill takes it too.
  if (over) {
    progress->LoadOver(over->first, over->second);
    progress->SetBarColor(Colors::ProgressBarsOver::Green);
    progress->SetBarOverColor(Colors::ProgressBarsOver::GreenOver);
  } else {
    progress->SetBarColor(Colors::ProgressBarsOver::GreenOver);
  }
}

}  // namespace

// --- The facility pop-up ---------------------------------------------------------------------

PopUpBlocks ShowPopUpFacilitiesPrincipal::Blocks(bool available, bool improving,
                                                 std::int32_t remainingTime) {
  // The flags are not exclusive. Available and idle with no time left gives Upgrade alone;
  // improving gives Finish whatever the time says; unavailable while improving gives Finish and
  // Locked together. Available and not improving but with 30 seconds left gives none of the three,
  // because the remaining time blocks the upgrade by itself.
  PopUpBlocks shown;
  shown.Upgrade = available && !improving && remainingTime <= 0;
  shown.Finish = improving;
  shown.Locked = !available;
  return shown;
}

// The blank count is clamped at zero before the cast, because a negative int turned into size_t
// would ask for an enormous string. With one blank and level 3 the result is the title, a space,
// and the level word with 3 in brackets.
std::string ShowPopUpFacilitiesPrincipal::Title(std::string_view code, std::int32_t level,
                                                int blanks) {
  return Tr(VarHelper::FindTextValue(code, configs::Facilities::PopUpTitle)) +
         std::string(static_cast<size_t>(std::max(blanks, 0)), ' ') + "(" + Tr("level") + " " +
         std::to_string(level) + ")";
}

// The number comes from one of two sources. When the status is the sports centre's own, it is
// sportsCenterLevel and status.Level is not read; for any other facility it is the level after the
// current one, so a facility at level 3 yields 4. The closing text is chosen by the same test,
// which keeps number and wording in step.
std::string ShowPopUpFacilitiesPrincipal::LevelLockedText(const ObjFacilityStatus& status,
                                                          std::int32_t sportsCenterLevel) {
  const bool sportsCenter = status.LevelCode == FacilitiesRepository::SportsCenter;
  const std::int32_t number = sportsCenter ? sportsCenterLevel : status.Level + 1;
  return Tr("upgradeDependencies1") + std::to_string(number) +
         Tr(sportsCenter ? "upgradeDependencies2" : "upgradeDependencies3");
}

// Both flags are worked out afresh from the stored status before the pop-up is built, since the
// finish, upgrade and locked blocks read them while being filled. Redraw comes through here as
// well, so a changed status can't be drawn with old flags.
void ShowPopUpFacilitiesPrincipal::OnClickAction() {
  const std::string& code = ObjFacitlityStatus.LevelCode;
  _isLevelMaximumReached =
      FacilitiesRepository::Instance().IsLevelMaximumReached(code, ObjFacitlityStatus.Level);
  _isFacilityImproving = UserFacilitiesRepository::IsLevelImproving(ObjFacitlityStatus);
  OpenPopUp();
}

void ShowPopUpFacilitiesPrincipal::Redraw(const ObjFacilityStatus& status, bool available) {
  // Stored before any of the early returns, so the next click uses the new status even when no
  // pop-up is open now.
  ObjFacitlityStatus = status;
  IsAvailableToUpgrade = available;
  ::core::ShowPopUp* popUp = ShowPopUpPrincipal.Get();
  // An instance already queued for destruction counts as closed; redrawing then would bring back a
  // pop-up that was just dismissed.
  engine::Object* root = popUp != nullptr ? popUp->GetPopUpInstantiated() : nullptr;
  if (root == nullptr || root->IsDestroyQueued()) return;
  // Closed meanwhile, or another facility's pop-up opened on the same component: left alone.
  bool ours = false;
  // The ShowPopUp component belongs to the screen and is shared by the tiles, so its being open
  // does not show whose content it holds. The status copied into the information block by
  // SetInfoBlock tells: a matching facility code means the content is this facility's.
  for (ShowPopUpFacilitiesInfoBlock* info :
       root->GetBehavioursInChildren<ShowPopUpFacilitiesInfoBlock>())
    ours |= info->ObjFacitlityStatus.LevelCode == status.LevelCode;
  // Redrawing is a full reopening: flags, body and title are all made again from the new status.
  if (ours) OnClickAction();
}

void ShowPopUpFacilitiesPrincipal::OpenPopUp() {
  ::core::ViewBase* screen = ::core::links::CurrentView();
  if (screen == nullptr) return;
  // The component sits on the current screen's object and is reused by later openings, not added
  // once per tile.
  auto* popUp = screen->GetObject().GetOrAddBehaviour<::core::ShowPopUp>();
  // Must be set before LoadBlocks, because the blocks copy this handle into their actions while
  // they are being filled.
  ShowPopUpPrincipal = popUp;
  engine::Object* body = LoadBlocks();
  // Without a body nothing is opened; the missing template has already been logged.
  if (body == nullptr) return;
  popUp->Open(body);
  // A composed title, not a key: written once the pop-up is built.
  if (auto* view = popUp->GetViewObject())
    SetText(view->PopupTitle, Title(ObjFacitlityStatus.LevelCode, ObjFacitlityStatus.Level, 1));
}

engine::Object* ShowPopUpFacilitiesPrincipal::LoadBlocks() {
  engine::Object* body = NewFromRegistry(configs::Prefabs::PopUpFacilityPrincipal::Name, nullptr);
  if (body != nullptr) SetPopUp(*body);
  return body;
}

// Fills whichever blocks the template has. A template without the holder is logged, yet its body
// is still returned by LoadBlocks and opened as it stands.
void ShowPopUpFacilitiesPrincipal::SetPopUp(engine::Object& body) {
  auto* view = HolderOf<ObjViewFacilityPopUpPrincipal>(&body);
  if (view == nullptr) {
    engine::LogError("facilities: the FacilitiesPrincipal template has no holder");
    return;
  }
  if (auto* block = view->InfoBlock.Get()) SetInfoBlock(*block);
  if (auto* block = view->UpgradeBlock.Get()) SetUpgradeBlock(*block);
  if (auto* block = view->FinishUpgradeBlock.Get()) SetFinishUpgrade(*block);
  if (auto* block = view->LockedBlock.Get()) SetLockedActions(*block);
  if (auto* block = view->SectionActionBlock.Get()) SetActionBlock(*block);
}

void ShowPopUpFacilitiesPrincipal::SetInfoBlock(ObjViewFacilityPopUpPrincipalBlock& block) {
  auto* info = block.GetObject().GetOrAddBehaviour<ShowPopUpFacilitiesInfoBlock>();
  // A copy, so the information pop-up keeps showing the status of this opening. Redraw also reads
  // its facility code to recognise the pop-up's content, so the copy is needed even if the block
  // is never clicked.
  info->ObjFacitlityStatus = ObjFacitlityStatus;
  info->ShowPopUp = ShowPopUpPrincipal;
  // The information pop-up opens on top of this one, which has to remain behind it.
  info->DontDestroyPopUp = true;
  DressBlock(block, Colors::GrayFacilities, Tr("information"));
  if (engine::Image* icon = block.InfoIcon.Get())
    icon->SetSprite(SpriteRef(configs::Images::Sprites::ButtonsSprites1,
                              configs::Images::Sprites::Information));
}

void ShowPopUpFacilitiesPrincipal::SetUpgradeBlock(ObjViewFacilityPopUpPrincipalBlock& block) {
  engine::Object& object = block.GetObject();
  const PopUpBlocks shown =
      Blocks(IsAvailableToUpgrade, _isFacilityImproving, ObjFacitlityStatus.RemainingTime);
  // Visibility is set in both directions, so the template's own active state does not matter. A
  // hidden block returns before any action is attached to it.
  object.SetActive(shown.Upgrade);
  if (!shown.Upgrade) return;
  auto* upgrade = object.GetOrAddBehaviour<ShowPopUpFacilitiesUpgradeBlock>();
  // The action works on its own copy of the status, with the section manager and the handle of the
  // facility pop-up passed along; OpenPopUp has filled that handle by now.
  upgrade->ObjFacitlityStatus = ObjFacitlityStatus;
  upgrade->ObjViewSectionManager = ObjViewSectionManager;
  upgrade->ShowPopUp = ShowPopUpPrincipal;
  upgrade->DontDestroyPopUp = true;
  DressBlock(block, Colors::GrayFacilities, Tr("upgrade"));
  SetCost(block, configs::Images::Sprites::CoinIcon, ObjFacitlityStatus.Coins);
}

void ShowPopUpFacilitiesPrincipal::SetFinishUpgrade(ObjViewFacilityPopUpPrincipalBlock& block) {
  engine::Object& object = block.GetObject();
  // The same condition as the Finish flag of Blocks, read straight from the member that
  // OnClickAction has just refreshed.
  object.SetActive(_isFacilityImproving);
  if (!_isFacilityImproving) return;
  // The white background also switches text and price to grey ink inside DressBlock. SetCost
  // follows, since dressing hides the price.
  DressBlock(block, Colors::White, Tr("terminateNow"));
  SetCost(block, configs::Images::Sprites::GemIcon, ObjFacitlityStatus.Gems);
  auto* finish = object.AddBehaviour<Actions::facilities::FinishFacilityImprovement>();
  finish->EnableLoading = true;
  finish->FacilityCode = ObjFacitlityStatus.LevelCode;
  finish->ShowPopUp = ShowPopUpPrincipal;
}

void ShowPopUpFacilitiesPrincipal::SetLockedActions(ObjViewFacilityPopUpPrincipalBlock& block) {
  block.GetObject().SetActive(!IsAvailableToUpgrade);
  if (IsAvailableToUpgrade) return;
  // Dressed with an empty text first; one of the two reasons below then fills the label.
  DressBlock(block, Colors::GrayFacilities, "");
  // The maximum level is tested first, because a facility at its top has no next level for the
  // dependency text to speak of.
  if (_isLevelMaximumReached) {
    SetMaximumLevelReachedTexts(block);
  } else {
    SetLevelLockedTexts(block);
  }
}

void ShowPopUpFacilitiesPrincipal::SetMaximumLevelReachedTexts(
    ObjViewFacilityPopUpPrincipalBlock& block) {
  SetText(block.Text, Tr("maximumLevelReached"));
}

// The sports centre's level is fetched from the user's repository, because the status held here
// describes only the facility that was clicked.
void ShowPopUpFacilitiesPrincipal::SetLevelLockedTexts(ObjViewFacilityPopUpPrincipalBlock& block) {
  const std::int32_t sportsCenter =
      UserFacilitiesRepository::Instance().GetFacilityLevel(FacilitiesRepository::SportsCenter);
  SetText(block.Text, LevelLockedText(ObjFacitlityStatus, sportsCenter));
}

void ShowPopUpFacilitiesPrincipal::SetActionBlock(ObjViewFacilityPopUpPrincipalBlock& block) {
  const std::string& code = ObjFacitlityStatus.LevelCode;
  // The image table decides whether the facility has a block of its own: an empty name hides the
  // block, and neither text nor action is set. A new facility therefore needs an image entry as
  // well as a text entry.
  const std::string image =
      VarHelper::FindTextValue(code, configs::Facilities::PopUpPrincipalImages);
  block.GetObject().SetActive(!image.empty());
  if (image.empty()) return;
  DressBlock(block, Colors::GrayFacilities,
             Tr(VarHelper::FindTextValue(code, configs::Facilities::PopUpPrincipalTexts)));
  if (engine::Image* icon = block.InfoIcon.Get())
    icon->SetSprite(SpriteRef(configs::Facilities::PopUpPrincipalImagesSheet, image));
  SetActionToBlock(block.GetObject());
}

// Picks the block's action by facility code. A code outside these three gets no action here, so a
// block that is shown for another facility needs its own branch.
void ShowPopUpFacilitiesPrincipal::SetActionToBlock(engine::Object& block) {
  const std::string& code = ObjFacitlityStatus.LevelCode;
  if (code == FacilitiesRepository::PlayersMarket) {
    block.GetOrAddBehaviour<redirects::playersMarket::GoPlayersMarket>()->ShowPopUp =
        ShowPopUpPrincipal;
  } else if (code == FacilitiesRepository::Coach) {
    block.GetOrAddBehaviour<redirects::regularSeason::GoGym>()->ShowPopUp = ShowPopUpPrincipal;
  } else if (code == FacilitiesRepository::Marketing) {
    // Made before the collect action is configured, since the action is given the waiting block as
    // its counterpart. If the template is missing, the button still works as a collect button,
    // just without that counterpart.
    engine::Object* waiting = CreateMarketingReportTimerBlock(block);
    auto* collect = block.GetOrAddBehaviour<Actions::home::CollectCoins>();
    collect->RunCounterAfterOnClick = false;
    collect->ShowPopUp = ShowPopUpPrincipal;
    collect->EnableLoading = true;
    if (waiting != nullptr) {
      collect->WaitToCollectBlock = waiting->GetBehaviour<Views::home::ObjViewGeneratingIncome>();
      // The button's own wait: the block counts it down in the button's place.
      waiting->SetActive(false);
      // The waiting block has been linked and hidden by this point. The counter is started only
      // while the coins are not ready; otherwise the button stays in view.
      if (!Actions::home::CollectCoins::IsReadyToCollect()) collect->SetCounter();
    }
  }
}

engine::Object* ShowPopUpFacilitiesPrincipal::CreateMarketingReportTimerBlock(
    engine::Object& block) {
  engine::Object* waiting =
      NewFromRegistry(configs::Prefabs::PopUpFacilityMarketingInfoBlock::Name, block.Parent());
  if (waiting == nullptr) return nullptr;
  // Placed directly after the button under the same parent, so whichever of the two is visible
  // appears at the same place in the list: a button at index 4 puts the waiting block at 5.
  waiting->SetSiblingIndex(block.SiblingIndex() + 1);
  if (auto* income = waiting->GetBehaviour<Views::home::ObjViewGeneratingIncome>()) {
    // The link back to the button. Together with WaitToCollectBlock on the action, each side can
    // reach the other.
    income->CollectMarketingBlock = block.GetHandle();
  } else {
    engine::LogError("facilities: the WaitForMarketingReport template has no waiting block");
  }
  return waiting;
}

// --- The information pop-up ------------------------------------------------------------------

std::string ShowPopUpFacilitiesInfoBlock::InfoBarText(std::string_view label, std::int32_t current,
                                                      std::int32_t top) {
  return std::string(label) + ": " + VarHelper::ToFormatNumber(current) + "/" +
         VarHelper::ToFormatNumber(top);
}

void ShowPopUpFacilitiesInfoBlock::OnClickAction() {
  OpenPopUp();
  // Brings the layout up to date within the click instead of leaving it to a later update.
  engine::Canvas::ForceUpdateCanvases();
}

void ShowPopUpFacilitiesInfoBlock::OpenPopUp() {
  // Its own pop-up, stacked over the facility pop-up, which stays open behind it.
  ::core::ShowPopUp::DontDestroyIfExists = true;
  ::core::ShowPopUp* popUp = _popUp.Get();
  // The static flag is raised just for adding the component and lowered right after, so pop-ups
  // created elsewhere are not affected by it. A component still alive from an earlier click is
  // reused.
  if (popUp == nullptr) popUp = GetObject().AddBehaviour<::core::ShowPopUp>();
  ::core::ShowPopUp::DontDestroyIfExists = false;
  // Stored before the content is made, because SetUpgradeButton in the derived class copies this
  // handle into its action.
  _popUp = popUp;
  engine::Object* body = GetPopUpContent();
  if (body == nullptr) {
    // Without content the component has no use. Once it is destroyed, the next click starts with a
    // new one.
    engine::Destroy(popUp);
    return;
  }
  // The body is filled and sized before it is opened. The title has to wait, since its label
  // belongs to the pop-up's own view.
  SetPopUpData(*body);
  popUp->Open(body);
  if (auto* view = popUp->GetViewObject())
    SetText(view->PopupTitle,
            ShowPopUpFacilitiesPrincipal::Title(ObjFacitlityStatus.LevelCode,
                                                ObjFacitlityStatus.Level, TitleBlanks()));
}

engine::Object* ShowPopUpFacilitiesInfoBlock::GetPopUpContent() {
  return NewFromRegistry(configs::Prefabs::PopUpFacilityInfoBlock::Name, nullptr);
}

// Serves both pop-ups, so the upgrade template must carry this holder too, besides its own.
// Resizing comes last because the height depends on the bars added just before it.
void ShowPopUpFacilitiesInfoBlock::SetPopUpData(engine::Object& body) {
  auto* view = HolderOf<ObjViewPopUpFacilitiesInfoBlock>(&body);
  if (view == nullptr) {
    engine::LogError("facilities: the information template has no holder");
    return;
  }
  SetIcon(*view);
  SetUpdateTimeTexts(*view);
  SetInfoTexts(*view);
  SetBars(*view);
  ReSize(*view);
}

void ShowPopUpFacilitiesInfoBlock::SetIcon(ObjViewPopUpFacilitiesInfoBlock& view) {
  if (engine::Image* icon = view.Icon.Get())
    icon->SetSprite(SpriteRef(
        configs::Facilities::IconsSheet,
        VarHelper::FindTextValue(ObjFacitlityStatus.LevelCode, configs::Facilities::Icons)));
}

void ShowPopUpFacilitiesInfoBlock::SetUpdateTimeTexts(ObjViewPopUpFacilitiesInfoBlock& view) {
  SetText(view.TimeNeededToImproveText, Tr("upgradeTime") + ":");
  // TimeToUpgrade is in seconds: the duration of the upgrade, not what is left of a running one.
  SetText(view.TimeNeededToImproveValue,
          ::core::utilities::DateHelper::SecsToHumanText(ObjFacitlityStatus.TimeToUpgrade));
}

void ShowPopUpFacilitiesInfoBlock::SetInfoTexts(ObjViewPopUpFacilitiesInfoBlock& view) {
  if (view.Information.Get() == nullptr) return;
  SetText(view.Information, Tr(VarHelper::FindTextValue(ObjFacitlityStatus.LevelCode,
                                                        configs::Facilities::PopUpInfoTexts)));
}

void ShowPopUpFacilitiesInfoBlock::SetBars(ObjViewPopUpFacilitiesInfoBlock& view) {
  // One facility may have several entries, and each may name the facility whose figures the bar
  // shows. The two setters are virtual, so the same loop draws plain bars for the information
  // pop-up and bars with a gain for the upgrade one. Other kinds are passed over.
  for (const auto& [kind, facility] : configs::Facilities::Find(
           configs::Facilities::EvolutionAllowed, ObjFacitlityStatus.LevelCode)) {
    if (kind == configs::Facilities::EvolutionCapacity) {
      SetCapacityBar(view, facility);
    } else if (kind == configs::Facilities::EvolutionSectionRestrictions) {
      SetSectionRestrictionsBar(view, facility);
    }
  }
}

ObjViewInfluenceEvolutionBar* ShowPopUpFacilitiesInfoBlock::NewBar(
    ObjViewPopUpFacilitiesInfoBlock& view) {
  engine::Object* bars = view.EvolutionBlockBarsContent.Get();
  if (bars == nullptr) return nullptr;
  engine::TemplateRef source = ::core::links::RegistryTemplate("InfluenceEvolutionBar");
  engine::Object* made = source ? engine::Templates::Instantiate(source, bars) : nullptr;
  // HolderOf accepts null, so a missing template and an instance without the holder meet in the
  // same branch.
  auto* bar = HolderOf<ObjViewInfluenceEvolutionBar>(made);
  if (bar == nullptr) {
    engine::LogError("facilities: no usable InfluenceEvolutionBar template");
    // Removed at once, not queued, so that an unusable instance does not stay among the bars that
    // ReSize measures.
    if (made != nullptr) engine::DestroyImmediate(made);
  }
  return bar;
}

void ShowPopUpFacilitiesInfoBlock::SetCapacityBar(ObjViewPopUpFacilitiesInfoBlock& view,
                                                  std::string_view facility) {
  const auto cur = LevelEntry(facility, ObjFacitlityStatus.Level);
  const auto top = TopEntry(facility);
  // Checked before NewBar is called, so a failed lookup leaves no empty bar behind. The same order
  // holds in the other bar setters.
  if (!cur || !top) return;
  if (ObjViewInfluenceEvolutionBar* bar = NewBar(view))
    LoadBar(*bar, InfoBarText(CapacityLabel(facility), cur->Capacity, top->Capacity), cur->Capacity,
            top->Capacity, std::nullopt);
}

void ShowPopUpFacilitiesInfoBlock::SetSectionRestrictionsBar(ObjViewPopUpFacilitiesInfoBlock& view,
                                                             std::string_view facility) {
  // The present value comes from the current level's entry and the limit from the top entry, so
  // the bar shows progress over all levels. The level is the one of the pop-up's status, even when
  // the entry names another facility.
  const auto cur = LevelEntry(facility, ObjFacitlityStatus.Level);
  const auto top = TopEntry(facility);
  if (!cur || !top) return;
  if (ObjViewInfluenceEvolutionBar* bar = NewBar(view))
    LoadBar(*bar,
            InfoBarText(RestrictionLabel(facility), cur->LevelRestrictions.Current,
                        top->LevelRestrictions.Max),
            cur->LevelRestrictions.Current, top->LevelRestrictions.Max, std::nullopt);
}

void ShowPopUpFacilitiesInfoBlock::ReSize(ObjViewPopUpFacilitiesInfoBlock& view) {
  // Texts and bars were added moments ago, so the layout has to be brought up to date before
  // anything is measured.
  engine::Canvas::ForceUpdateCanvases();
  engine::Object* time = view.TimeNeededBlock.Get();
  engine::Object* bars = view.EvolutionBlockBarsContent.Get();
  engine::Object* information = view.InformationRectTransform.Get();
  // All three are needed for the height; if one is absent, the template's own size stays.
  if (time == nullptr || bars == nullptr || information == nullptr) return;
  // In the upgrade pop-up the bars follow the unlock rows, however many the facility has.
  if (auto* upgrade = view.GetObject().GetBehaviour<ObjViewPopUpFacilitiesUpgradeBlock>())
    if (engine::Object* rows = upgrade->UnlocksContainer.Get()) {
      constexpr float kGap = 20;
      engine::RectTransform placed = engine::RectTransform::Of(*bars);
      // The bars start below the last row: rows that begin 200 from the top and are 60 high give
      // 200 + 60 + 20 = 280. The position is then set to -280, as the vertical axis points
      // upwards.
      const float top =
          ::core::UiHelper::GetDistanceFromTop(*rows) + ::core::UiHelper::GetHeight(*rows) + kGap;
      placed.SetAnchoredPosition({placed.AnchoredPosition().x, -top});
      // Brought up to date again, so the measurements below see the moved bars.
      engine::Canvas::ForceUpdateCanvases();
    }
  // Time block and bars are compared, not added: the taller one decides. With 120 for the time,
  // 300 for the bars and the information 80 from the top, the height is 300 + 80 + 30 = 410; a
  // price button 70 high makes it 480.
  float height = std::max(::core::UiHelper::GetParentMinHeight(*time),
                          ::core::UiHelper::GetParentMinHeight(*bars)) +
                 ::core::UiHelper::GetDistanceFromTop(*information) + 30;
  // The upgrade pop-up's price button sits under the bars.
  if (auto* upgrade = view.GetObject().GetBehaviour<ObjViewPopUpFacilitiesUpgradeBlock>())
    if (engine::Object* button = upgrade->ButtonContainer.Get())
      height += ::core::UiHelper::GetHeight(*button);
  engine::Object& body = view.GetObject();
  ::core::UiHelper::ChangeHeight(body, height);
  // The same height is also given to the layout element, so that a layout group around the body
  // does not replace it with another value.
  body.GetOrAddBehaviour<engine::LayoutElement>()->preferredHeight = height;
}

// --- The upgrade pop-up ----------------------------------------------------------------------

std::string ShowPopUpFacilitiesUpgradeBlock::UpgradeBarText(std::string_view label,
                                                            std::int32_t current,
                                                            std::int32_t increase) {
  // The first tag colours the increase and the second sets the colour for whatever follows. A
  // label "X" with 100 and 50 gives "X: 100+<#b7cd44>50<#FF8000>", so the label must have rich
  // text enabled.
  return std::string(label) + ": " + VarHelper::ToFormatNumber(current) + "+<#b7cd44>" +
         VarHelper::ToFormatNumber(increase) + "<#FF8000>";
}

engine::Object* ShowPopUpFacilitiesUpgradeBlock::GetPopUpContent() {
  engine::Object* body =
      NewFromRegistry(configs::Prefabs::PopUpFacilitiesUpgradeBlock::Name, nullptr);
  // Rows and button are added here, before the base class fills the rest, because ReSize places
  // the bars under the finished rows and adds the button's height. A body without this holder is
  // still returned and simply lacks both.
  if (auto* view = HolderOf<ObjViewPopUpFacilitiesUpgradeBlock>(body)) {
    SetUnLocks(*view);
    SetUpgradeButton(*view);
  }
  return body;
}

void ShowPopUpFacilitiesUpgradeBlock::SetUnLocks(ObjViewPopUpFacilitiesUpgradeBlock& view) {
  for (const auto& [kind, facility] :
       configs::Facilities::Find(configs::Facilities::UnLocks, ObjFacitlityStatus.LevelCode)) {
    // Only capacity entries produce a row; other kinds in the table are skipped without a log
    // line.
    if (kind == configs::Facilities::EvolutionCapacity) SetUnLocksBlocksCapacity(view, facility);
  }
}

void ShowPopUpFacilitiesUpgradeBlock::SetUnLocksBlocksCapacity(
    ObjViewPopUpFacilitiesUpgradeBlock& view, std::string_view facility) {
  engine::Object* rows = view.UnlocksContainer.Get();
  if (rows == nullptr) return;
  engine::TemplateRef source = ::core::links::RegistryTemplate("UnLocksBlock");
  engine::Object* made = source ? engine::Templates::Instantiate(source, rows) : nullptr;
  auto* row = HolderOf<ObjViewUnLocksBlock>(made);
  // Covers a missing template as well as an instance without the holder, which is destroyed at
  // once so that it does not add to the rows' height.
  if (row == nullptr) {
    engine::LogError("facilities: no usable UnLocksBlock template");
    if (made != nullptr) engine::DestroyImmediate(made);
    return;
  }
  // The row announces what the upgrade brings, so it names the next level: a facility at level 3
  // shows 4. The text and icon below belong to the facility of the table entry, which may differ
  // from the one being upgraded.
  SetText(row->LevelInfo, Tr("level") + " " + std::to_string(ObjFacitlityStatus.Level + 1));
  SetText(row->SectionText, CapacityLabel(facility));
  if (engine::Image* icon = row->Icon.Get())
    icon->SetSprite(SpriteRef(configs::Facilities::IconsSheet,
                              VarHelper::FindTextValue(facility, configs::Facilities::Icons)));
}

void ShowPopUpFacilitiesUpgradeBlock::SetUpgradeButton(ObjViewPopUpFacilitiesUpgradeBlock& view) {
  engine::Object* holder = view.ButtonContainer.Get();
  if (holder == nullptr) return;
  auto* button = holder->GetOrAddBehaviour<::core::buttons::CustomButtonIcon>();
  button->SetIcon(configs::Images::Sprites::ButtonsSprites3, configs::Images::Sprites::CoinIcon);
  // The price is display only. The action below receives the facility code and no amount.
  button->Load(VarHelper::ToFormatNumber(ObjFacitlityStatus.Coins), Colors::GreenBtn, false);
  button->CenterAndReduceText();
  auto* upgrade = button->SetAction<Actions::facilities::UpgradeFacility>();
  upgrade->EnableLoading = true;
  upgrade->FacilityCode = ObjFacitlityStatus.LevelCode;
  // This is the upgrade pop-up's own handle, set in OpenPopUp before the content is made. The
  // ShowPopUp member of this class is a different one: it points to the facility pop-up
  // underneath.
  upgrade->ShowPopUp = _popUp;
}

void ShowPopUpFacilitiesUpgradeBlock::SetCapacityBar(ObjViewPopUpFacilitiesInfoBlock& view,
                                                     std::string_view facility) {
  const auto cur = LevelEntry(facility, ObjFacitlityStatus.Level);
  // At the top level there is no next entry, so LevelEntry logs it and the bar is left out.
  const auto next = LevelEntry(facility, ObjFacitlityStatus.Level + 1);
  const auto top = TopEntry(facility);
  if (!cur || !next || !top) return;
  // With capacities of 100 now, 150 next and 500 at the top, the text shows 100 plus 50, the main
  // fill is 150/500 and the second fill 100/500. Main fill and second fill must keep this order,
  // because LoadBar colours them by role.
  if (ObjViewInfluenceEvolutionBar* bar = NewBar(view))
    LoadBar(*bar,
            UpgradeBarText(CapacityLabel(facility), cur->Capacity, next->Capacity - cur->Capacity),
            next->Capacity, top->Capacity, std::pair{cur->Capacity, top->Capacity});
}

void ShowPopUpFacilitiesUpgradeBlock::SetSectionRestrictionsBar(
    ObjViewPopUpFacilitiesInfoBlock& view, std::string_view facility) {
  // Works like the capacity bar but reads the level restrictions: a current limit of 5 and a next
  // one of 8 give an increase of 3 in the text. All three entries must exist before a bar is made.
  const auto cur = LevelEntry(facility, ObjFacitlityStatus.Level);
  const auto next = LevelEntry(facility, ObjFacitlityStatus.Level + 1);
  const auto top = TopEntry(facility);
  if (!cur || !next || !top) return;
  if (ObjViewInfluenceEvolutionBar* bar = NewBar(view))
    LoadBar(*bar,
            UpgradeBarText(RestrictionLabel(facility), cur->LevelRestrictions.Current,
                           next->LevelRestrictions.Current - cur->LevelRestrictions.Current),
            next->LevelRestrictions.Current, next->LevelRestrictions.Max,
            std::pair{cur->LevelRestrictions.Current, top->LevelRestrictions.Max});
}

}  // namespace Views::Facilities

// Registered outside the namespace, hence the full names. Each string is the type's qualified name
// with dots, and a new behaviour class in the header needs its own entry here; PopUpBlocks is a
// plain struct and has none.
ENGINE_REGISTER_BEHAVIOUR(Views::Facilities::ObjViewFacilityPopUpPrincipalBlock,
                          "Views.Facilities.ObjViewFacilityPopUpPrincipalBlock")
ENGINE_REGISTER_BEHAVIOUR(Views::Facilities::ObjViewFacilityPopUpPrincipal,
                          "Views.Facilities.ObjViewFacilityPopUpPrincipal")
ENGINE_REGISTER_BEHAVIOUR(Views::Facilities::ObjViewPopUpFacilitiesInfoBlock,
                          "Views.Facilities.ObjViewPopUpFacilitiesInfoBlock")
ENGINE_REGISTER_BEHAVIOUR(Views::Facilities::ObjViewPopUpFacilitiesUpgradeBlock,
                          "Views.Facilities.ObjViewPopUpFacilitiesUpgradeBlock")
ENGINE_REGISTER_BEHAVIOUR(Views::Facilities::ObjViewInfluenceEvolutionBar,
                          "Views.Facilities.ObjViewInfluenceEvolutionBar")
ENGINE_REGISTER_BEHAVIOUR(Views::Facilities::ObjViewUnLocksBlock,
                          "Views.Facilities.ObjViewUnLocksBlock")
ENGINE_REGISTER_BEHAVIOUR(Views::Facilities::ShowPopUpFacilitiesPrincipal,
                          "Views.Facilities.ShowPopUpFacilitiesPrincipal")
ENGINE_REGISTER_BEHAVIOUR(Views::Facilities::ShowPopUpFacilitiesInfoBlock,
                          "Views.Facilities.ShowPopUpFacilitiesInfoBlock")
ENGINE_REGISTER_BEHAVIOUR(Views::Facilities::ShowPopUpFacilitiesUpgradeBlock,
                          "Views.Facilities.ShowPopUpFacilitiesUpgradeBlock")
