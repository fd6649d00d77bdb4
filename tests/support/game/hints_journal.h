/*
 * Builds a working hints page in the current world, in an order that matters. Templates are
 * written first, then the page is assembled while inactive, its private fields are filled through
 * SetField, and only then is it activated and the visualizer initialized over the model's system.
 * Tests afterwards read the outcome through the public pointers, Look(), Find() and Current(). The
 * world owns the game objects; the journal owns the visualizer, the sounds and the sprites, and
 * disposes the first two when it ends.
 */
#pragma once
// A hints journal made in code over a HintsModel: a HintsTable with its two
// tab parents and toggles in one group, the three part panels (each with a
// button, a lock image, a loading image and its content), icon and row
// templates written into the content ("Hints/TestView", "Hints/TestRow" with
// `maxElements` cells; `maxElements` 0 makes a row that takes nothing), and a
// HintsVisualizer over a factory that instantiates plainly. The links panel
// takes link buttons from "Hints/TestLink" and slides from 3 links on, over 1
// second. No ad presenter: locked parts show the plain lock and never load.
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/localization/localize.h"
#include "engine/scene/content_database.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "game/ui/hints/hints_visualizer.h"
#include "tests/support/game/hints_model.h"
#include "tests/support/set_field.h"
#include "tests/support/temp_dir.h"

namespace game::hints_test {

class PlainViewFactory : public IRuntimeFactory<HintView> {
public:
  // Position and rotation are ignored, and the view is created without a parent.
  HintView* Create(const engine::TemplateHandle& t, const engine::Vector3&, const engine::Quaternion&) override {
    return engine::Instantiate(t).GetComponent<HintView>();
  }
  HintView* Create(const engine::TemplateHandle& t, engine::Transform& parent) override {
    return engine::Instantiate(t, &parent).GetComponent<HintView>();
  }
};

// Plain pointers into one panel's objects, filled by HintsJournal::Panel; nothing here is owned.
struct JournalPanel {
  HintComponent* panel = nullptr;
  engine::ui::Button* button = nullptr;
  engine::GameObject* lock = nullptr;
  engine::GameObject* loading = nullptr;
  engine::GameObject* content = nullptr;
  // "visible", "locked", "loading" or "absent" (no lock, no content).
  std::string Look() const {
    // The order decides the answer: loading hides a lock, and a lock hides the content. With
    // loading off, the lock on and the button not interactable, the result is "locked (no
    // button)". ActiveSelf reads each object's own flag, so a hidden page does not change the
    // result.
    if (loading->ActiveSelf()) return "loading";
    if (lock->ActiveSelf()) return button->Interactable() ? "locked" : "locked (no button)";
    return content->ActiveSelf() ? "visible" : "absent";
  }
};

struct HintsJournal {
  // The content directory has to be the one the current ContentDatabase reads, since the templates
  // written here are loaded back by name further down. The model must outlive the journal, which
  // keeps a reference to it and gives its system to the visualizer.
  HintsJournal(const testing_support::TempDir& content, HintsModel& model, Interactor& interactor, Player& player,
               int maxElements = 4)
      : model(model) {
    // References are paths from the template's root, so "View/Button" is the child Button. The
    // effect points at the root itself, which carries the GreyscaleEffect.
    content.Write("templates/Hints/TestView.json", R"({"objects": [
      {"name": "View", "components": [{"type": "HintView", "fields": {"_button": {"$ref": "View/Button"},
        "_mainImage": {"$ref": "View/Main"}, "_lockImage": {"$ref": "View/Lock"}, "_done": {"$ref": "View/Done"},
        "_effect": {"$ref": "View"}, "_selectedColor": [1, 0, 0, 1]}}, {"type": "GreyscaleEffect"}]},
      {"name": "Button", "parent": "View", "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "Main", "parent": "View", "components": [{"type": "Image"}]},
      {"name": "Lock", "parent": "View"}, {"name": "Done", "parent": "View"}]})");
    content.Write("templates/Hints/TestLink.json", R"({"objects": [{"name": "Link", "components": [
      {"type": "Image"}, {"type": "Button"}, {"type": "HintLinkButton", "fields": {"_button": {"$ref": "Link"}}}]}]})");
    // The cell count is part of the file name, so rows of different sizes can share one content
    // directory: 4 writes TestRow4 with _maxElements 4. The load for the visualizer must build the
    // same name.
    content.Write("templates/Hints/TestRow" + std::to_string(maxElements) + ".json",
                  R"({"objects": [{"name": "Row", "components": [{"type": "ContentRow", "fields": {"_maxElements": )" +
                      std::to_string(maxElements) + "}}]}]}");
    engine::World& world = engine::World::Get();
    engine::GameObject& page = world.CreateGameObject("HintsPage");
    // Kept inactive while components are added, so that none of them wakes before its fields are
    // set.
    page.SetActive(false);
    items = &world.CreateGameObject("Items", nullptr, &page.transform());
    tasks = &world.CreateGameObject("Tasks", nullptr, &page.transform());
    scrollItems = &items->AddComponent<engine::ui::ScrollRect>();
    scrollTasks = &tasks->AddComponent<engine::ui::ScrollRect>();
    auto& group = page.AddComponent<engine::ui::ToggleGroup>();
    itemsToggle = &world.CreateGameObject("ItemsTab", nullptr, &page.transform()).AddComponent<engine::ui::Toggle>();
    tasksToggle = &world.CreateGameObject("TasksTab", nullptr, &page.transform()).AddComponent<engine::ui::Toggle>();
    itemsToggle->SetGroup(&group);
    tasksToggle->SetGroup(&group);
    // Switched off silently, so no listener hears a tab change during the build.
    tasksToggle->SetIsOnWithoutNotify(false);
    description = Panel<DescriptionHint>(page, "Description", HintType::Description);
    scene = Panel<SceneHint>(page, "Scene", HintType::Scene);
    links = Panel<LinksHint>(page, "Links", HintType::Link);
    linksScroll = &links.content->AddComponent<engine::ui::ScrollRect>();
    // Made outside the page, so the page's active state does not affect the audio sources.
    engine::GameObject& audio = world.CreateGameObject("Audio");
    sounds = std::make_unique<SoundsPlayer>(audio.AddComponent<engine::AudioSource>(), audio.AddComponent<engine::AudioSource>());
    {
      // JournalPanel stores the base type; the cast holds because Panel<LinksHint> created this
      // component.
      auto& panel = static_cast<LinksHint&>(*links.panel);
      using testing_support::SetField;
      SetField(panel, "_linkTemplate",
               engine::TemplateRef<HintLinkButton>(&engine::ContentDatabase::Get().LoadTemplate("Hints/TestLink")));
      SetField(panel, "_scroll", engine::Ref<engine::ui::ScrollRect>(linksScroll));
      SetField(panel, "_linksCountToSlide", 3);
      // Injected by hand, while the page is still inactive, so the panel has its sounds before it
      // wakes.
      panel.Construct(engine::di::Id<SoundsPlayer&, StringKeys::GameplaySoundInject>(*sounds), soundsData);
    }
    table = &page.AddComponent<HintsTable>();
    using testing_support::SetField;
    SetField(*table, "_itemsParent", engine::Ref<engine::Transform>(&items->transform()));
    SetField(*table, "_tasksParent", engine::Ref<engine::Transform>(&tasks->transform()));
    SetField(*table, "_scrollItems", engine::Ref<engine::ui::ScrollRect>(scrollItems));
    SetField(*table, "_scrollTasks", engine::Ref<engine::ui::ScrollRect>(scrollTasks));
    SetField(*table, "_descriptionHint", engine::Ref<DescriptionHint>(static_cast<DescriptionHint*>(description.panel)));
    SetField(*table, "_sceneHint", engine::Ref<SceneHint>(static_cast<SceneHint*>(scene.panel)));
    SetField(*table, "_linksHint", engine::Ref<LinksHint>(static_cast<LinksHint*>(links.panel)));
    SetField(*table, "_items", engine::Ref<engine::ui::Toggle>(itemsToggle));
    SetField(*table, "_tasks", engine::Ref<engine::ui::Toggle>(tasksToggle));
    // Everything under the page wakes here, with the table and all three panels already wired.
    page.SetActive(true);
    engine::ContentDatabase& database = engine::ContentDatabase::Get();
    visualizer = std::make_unique<HintsVisualizer>(
        *model.system, *table, engine::TemplateRef<HintView>(&database.LoadTemplate("Hints/TestView")),
        engine::TemplateRef<ContentRow>(&database.LoadTemplate("Hints/TestRow" + std::to_string(maxElements))),
        factory, interactor, player);
    // Comes last, because the visualizer works on the table and panels that woke just above.
    visualizer->Initialize();
  }
  // The visualizer goes before the sounds its links panel was given. The null check lets a test
  // drop the visualizer earlier.
  ~HintsJournal() {
    if (visualizer) visualizer->Dispose();
    sounds->Dispose();
  }

  // Called from the constructor while the page is inactive. P selects the component to add, and
  // the caller passes the HintType that matches it.
  template <class P>
  JournalPanel Panel(engine::GameObject& page, const std::string& name, HintType type) {
    engine::World& world = engine::World::Get();
    engine::GameObject& root = world.CreateGameObject(name, nullptr, &page.transform());
    JournalPanel p;
    p.button = &world.CreateGameObject("Button", nullptr, &root.transform()).AddComponent<engine::ui::Button>();
    auto& lock = world.CreateGameObject("Lock", nullptr, &root.transform()).AddComponent<engine::ui::Image>();
    auto& loading = world.CreateGameObject("Loading", nullptr, &root.transform()).AddComponent<engine::ui::Image>();
    p.lock = &lock.gameObject();
    p.loading = &loading.gameObject();
    p.content = &world.CreateGameObject("Content", nullptr, &root.transform());
    P& panel = root.AddComponent<P>();
    using testing_support::SetField;
    SetField(panel, "_button", engine::Ref<engine::ui::Button>(p.button));
    SetField(panel, "_lockButton", engine::Ref<engine::ui::Image>(&lock));
    SetField(panel, "_loading", engine::Ref<engine::ui::Image>(&loading));
    SetField(panel, "_type", type);
    SetField(panel, "_lockImage", engine::Ref<engine::Sprite>(&lockSprite));
    SetField(panel, "_lockImageAds", engine::Ref<engine::Sprite>(&lockAdsSprite));
    // Only the branch for P is compiled in, so each panel type gets just its own content field.
    if constexpr (std::is_same_v<P, DescriptionHint>)
      SetField(panel, "_description", engine::Ref<engine::localization::Localize>(&p.content->AddComponent<engine::localization::Localize>()));
    if constexpr (std::is_same_v<P, SceneHint>)
      SetField(panel, "_sceneIcon", engine::Ref<engine::ui::Image>(&p.content->AddComponent<engine::ui::Image>()));
    if constexpr (std::is_same_v<P, LinksHint>) {
      // Parent and layout are the same object, so Content serves as both.
      SetField(panel, "_linksParent", engine::Ref<engine::GameObject>(p.content));
      SetField(panel, "_linksLayout", engine::Ref<engine::Transform>(&p.content->transform()));
    }
    p.panel = &panel;
    return p;
  }

  Hint* Find(const std::string& id) const { return visualizer->FindHint(id); }
  // An empty string means that no hint is current.
  std::string Current() const { return table->CurrentHint() ? table->CurrentHint()->State()->Id() : ""; }

  HintsModel& model;
  PlainViewFactory factory;
  // Two blank sprites, told apart by address, show which lock image a panel uses.
  engine::Sprite lockSprite, lockAdsSprite;
  engine::GameObject* items = nullptr;
  engine::GameObject* tasks = nullptr;
  engine::ui::ScrollRect* scrollItems = nullptr;
  engine::ui::ScrollRect* scrollTasks = nullptr;
  engine::ui::Toggle* itemsToggle = nullptr;
  engine::ui::Toggle* tasksToggle = nullptr;
  JournalPanel description, scene, links;
  engine::ui::ScrollRect* linksScroll = nullptr;
  SoundsData soundsData;
  std::unique_ptr<SoundsPlayer> sounds;
  HintsTable* table = nullptr;
  // Declared last and so destroyed first, while the factory and sounds still exist.
  std::unique_ptr<HintsVisualizer> visualizer;
};

}  // namespace game::hints_test
