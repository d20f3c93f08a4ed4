/*
 * Each level UI piece starts as a catalogue template, is copied under the caller's parent and is
 * then, where needed, linked to objects of the running level. Templates shared by all levels go
 * through CopyUnder, while clear and exit windows are first looked up by level name and then
 * instantiated by the asset provider. Linking happens after the copy, so the template itself stays
 * untouched, and the linking helpers accept a null copy. A timer is assembled from parts found
 * inside its copy plus an icon chosen by its key. CreateObject is the exception that needs no
 * catalogue.
 */
#include "game/Infrastructure/Factory/GameFactoryUI.h"

#include <string>

#include "engine/Core/EnumNames.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Instantiate.h"
#include "engine/UI/Button.h"
#include "engine/UI/Graphics.h"
#include "game/GameUI/DelayedCanvasEnabler.h"
#include "game/GameUI/FadeScreen.h"
#include "game/Gameplay/Buff/Mjolnir.h"
#include "game/Gameplay/Buff/Rampage.h"
#include "game/Gameplay/Levels/Level.h"
#include "game/Gameplay/Levels/LevelCanvasClearOpener.h"
#include "game/Gameplay/Shop/UpgradeClearedLevelButtonUI.h"
#include "game/Infrastructure/AssetManagement/IAssetProvider.h"
#include "game/Infrastructure/Factory/AssetReferences.h"
#include "game/Infrastructure/Factory/SearchTimerSliderObject.h"
#include "game/Infrastructure/Factory/UITimer.h"
#include "game/Infrastructure/Services/Timer/KeyType.h"

namespace Infrastructure::Factory {

using Common::ConstantsAndEnums::LevelName;
using Services::Timer::KeyType;

namespace {

// The location upgrade buttons of a window fade the level's fade screen around a rewarded view.
void GiveFadeScreen(Engine::GameObject* window, GameUI::FadeScreen* levelFadeScreen) {
  // Callers pass the result of a copy straight in, so a failed copy arrives here as null and is
  // passed over.
  if (!window) return;
  // The assignment is unconditional: a handle the template already carried is replaced, and a null
  // fade screen clears it.
  for (auto* button : window->GetComponentsInChildren<Gameplay::Shop::UpgradeClearedLevelButtonUI>(true))
    button->fadeCanvas = Engine::Ref<GameUI::FadeScreen>(levelFadeScreen);
}

// The clear window is a copy of its own beside the level's: the level's opener is handed the
// window's delayed enabler (an opener wired to an enabler of its own keeps it).
void GiveClearWindowOpener(Engine::GameObject* window, const Gameplay::Levels::Level& level) {
  // A null window and a window without an enabler end the same way, with the level's openers left
  // as they were.
  auto* enabler = window ? window->GetComponentInChildren<GameUI::DelayedCanvasEnabler>(true) : nullptr;
  if (!enabler) return;
  // The search runs over the level's object, not the window, because the openers live in the
  // level. They all share the one enabler found above. An opener linked by an earlier window keeps
  // that link for as long as its handle tests true.
  for (auto* opener : level.gameObject()->GetComponentsInChildren<Gameplay::Levels::LevelCanvasClearOpener>(true))
    if (!opener->delayedCanvasEnabler)
      opener->delayedCanvasEnabler = Engine::Ref<GameUI::DelayedCanvasEnabler>(enabler);
}

// There is no Regeneration buff class yet, so its timer key is matched by the class name it will
// have (Gameplay::Buff::Regeneration); once the class exists this becomes KeyType::Of<Regeneration>().
constexpr const char* RegenerationKeyName = "Gameplay::Buff::Regeneration";

// A level without an entry gives null and logs nothing, so having no window is treated as a normal
// case. Using find also keeps the lookup from adding an entry.
Engine::GameObject* FromDictionary(const LevelDictionary& windows, LevelName level) {
  auto found = windows.find(level);
  return found == windows.end() ? nullptr : found->second.Get();
}
}  // namespace

GameFactoryUI::GameFactoryUI(std::shared_ptr<AssetManagement::IAssetProvider> assets, AssetReferences* catalogue)
    : _assets(std::move(assets)), _catalogue("GameFactoryUI", catalogue) {}

// The two canvases are independent: a resource canvas that is hidden or can't be copied doesn't
// stop the second one. Nothing is returned, so the caller can't tell which of them was made.
void GameFactoryUI::CreateScreenSpaceUI(Engine::Transform* parent, const Gameplay::Levels::Level& level) {
  AssetReferences* catalogue = Catalogue("the screen-space UI");
  if (!catalogue) return;
  if (!level.hideResources) CopyUnder(catalogue->resourceCanvasPath, "resourceCanvasPath", parent);
  CopyUnder(catalogue->vibroCanvasPath, "vibroCanvasPath", parent);
}

Engine::GameObject* GameFactoryUI::CreateTimerCanvas(Engine::Transform* parent) {
  AssetReferences* catalogue = Catalogue("the timer canvas");
  return catalogue ? CopyUnder(catalogue->uiTimers, "uiTimers", parent) : nullptr;
}

// The result is the catalogue's own template, not a copy, so it must be instantiated before
// anything on it is changed. Null means either no catalogue or a type without an icon.
Engine::Image* GameFactoryUI::IconFor(const KeyType& type) const {
  AssetReferences* catalogue = Catalogue("a timer icon");
  if (!catalogue) return nullptr;
  if (type == KeyType::Of<Gameplay::Buff::Rampage>()) return catalogue->rampageIconPath.Get();
  if (type == KeyType::Of<Gameplay::Buff::Mjolnir>()) return catalogue->mjolnirIconPath.Get();
  // This branch compares text, so the key's name has to match in full, namespaces included;
  // "Regeneration" alone would not match.
  if (type.Name() == RegenerationKeyName) return catalogue->regenerationIconPath.Get();
  return nullptr;
}

// Null comes back only when the catalogue or the copied template is missing. A template lacking
// some of its parts still yields a timer, with null for those parts, so UITimer has to be given
// whatever was found.
std::shared_ptr<UITimer> GameFactoryUI::CreateTimerScreenSpace(Engine::Transform* parent, const KeyType& type) {
  AssetReferences* catalogue = Catalogue("a timer");
  if (!catalogue) return nullptr;
  Engine::GameObject* timer = CopyUnder(catalogue->timerCircleUIPath, "timerCircleUIPath", parent);
  if (!timer) return nullptr;

  // The group serves twice: the label is searched for below it, and the icon is placed under it.
  // Without it both stay null.
  auto* layoutGroup = timer->GetComponentInChildren<Engine::LayoutGroup>(true);
  Engine::Image* fill = nullptr;
  // The fill image is found through its marker because a timer can hold several images. The image
  // must sit on the marker's own object, otherwise fill stays null and the error below is logged.
  if (auto* marker = timer->GetComponentInChildren<SearchTimerSliderObject>(true))
    fill = marker->GetComponent<Engine::Image>();
  Engine::Text* text = layoutGroup ? layoutGroup->gameObject()->GetComponentInChildren<Engine::Text>(true) : nullptr;
  if (!layoutGroup) Engine::Log::Error("Timer template " + timer->name() + " has no layout group");
  if (!fill)
    Engine::Log::Error("Timer template " + timer->name() + " has no fill image marked SearchTimerSliderObject");

  Engine::Image* icon = nullptr;
  // Both conditions are needed: the template to copy and the group to hold the copy. For a Rampage
  // key the copy of rampageIconPath goes under the group; for a key IconFor doesn't know, icon
  // stays null and the timer is still built.
  if (Engine::Image* iconTemplate = IconFor(type); iconTemplate && layoutGroup) {
    // glm's quaternion constructor takes w first, so 1, 0, 0, 0 is the identity rotation.
    icon = Engine::Instantiate(*iconTemplate, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                               layoutGroup->transform());
  }
  return std::make_shared<UITimer>(timer, fill, text, icon);
}

// Works on any prefab the caller holds and goes straight to the asset provider, so it doesn't
// depend on the catalogue.
Engine::GameObject* GameFactoryUI::CreateObject(const Engine::GameObject& prefab, glm::vec3 spawnPosition,
                                                glm::quat spawnRotation, Engine::Transform* parent) {
  Engine::InstantiateParams params;
  params.parent = parent;
  // This flag goes with the position and rotation set next; keep the three together when changing
  // the pose.
  params.hasPose = true;
  params.position = spawnPosition;
  params.rotation = spawnRotation;
  return _assets->Copy(prefab, params);
}

// The copy is made first, then linked both ways: its buttons receive the fade screen, and the
// level's openers receive its enabler. The level is therefore changed through its components
// although it is passed as const.
Engine::GameObject* GameFactoryUI::CreateLevelClearCanvas(const Gameplay::Levels::Level& currentLevel,
                                                          GameUI::FadeScreen* levelFadeScreen,
                                                          Engine::Transform* parent) {
  AssetReferences* catalogue = Catalogue("a level clear window");
  if (!catalogue) return nullptr;
  Engine::GameObject* prefab = FromDictionary(catalogue->clearCanvas, currentLevel.levelName);
  // The prefab is dereferenced on the next line, so a level without a clear window has to leave
  // here.
  if (!prefab) return nullptr;
  Engine::GameObject* window = _assets->Instantiate(*prefab, parent);
  GiveFadeScreen(window, levelFadeScreen);
  GiveClearWindowOpener(window, currentLevel);
  return window;
}

// The fade screen is accepted for the interface's sake and ignored; this window gets no linking
// after the copy.
Engine::GameObject* GameFactoryUI::CreateLevelExitCanvas(const Gameplay::Levels::Level& currentLevel,
                                                         GameUI::FadeScreen* /*levelFadeScreen*/,
                                                         Engine::Transform* parent) {
  AssetReferences* catalogue = Catalogue("a level exit window");
  if (!catalogue) return nullptr;
  Engine::GameObject* prefab = FromDictionary(catalogue->exitCanvas, currentLevel.levelName);
  return prefab ? _assets->Instantiate(*prefab, parent) : nullptr;
}

Engine::GameObject* GameFactoryUI::CreateLevelUpgradeCanvas(const Gameplay::Levels::Level& currentLevel,
                                                            GameUI::FadeScreen* levelFadeScreen,
                                                            Engine::Transform* parent) {
  AssetReferences* catalogue = Catalogue("a level upgrade button");
  if (!catalogue) return nullptr;
  Engine::GameObject* button = nullptr;
  // Each supported level has its own catalogue field rather than a dictionary entry, so a new
  // level needs a case here as well as a template. Mountains, for example, takes the default
  // branch: a warning and null.
  switch (currentLevel.levelName) {
    case LevelName::BattleZone:
      button = CopyUnder(catalogue->battleZoneUpgradeButton, "battleZoneUpgradeButton", parent);
      break;
    case LevelName::Forest:
      button = CopyUnder(catalogue->forestUpgradeButton, "forestUpgradeButton", parent);
      break;
    default:
      Engine::Log::Warning("No level upgrade button for " + Engine::EnumToString(currentLevel.levelName));
      return nullptr;
  }
  // The button may be null here if its template could not be copied; the helper then does nothing
  // and null is returned.
  GiveFadeScreen(button, levelFadeScreen);
  return button;
}

Engine::GameObject* GameFactoryUI::CreateDeathCanvas(GameUI::FadeScreen* levelFadeScreen, Engine::Transform* parent) {
  AssetReferences* catalogue = Catalogue("the death window");
  if (!catalogue) return nullptr;
  Engine::GameObject* window = CopyUnder(catalogue->deathCanvasPath, "deathCanvasPath", parent);
  // The window's DeathCanvas gets `levelFadeScreen` as its fadeCanvas once that component exists.
  (void)levelFadeScreen;
  return window;
}

}  // namespace Infrastructure::Factory
