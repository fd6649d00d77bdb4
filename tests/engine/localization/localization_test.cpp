// String tables per language, texts that follow the language, LocalizedString fields.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/localization/localization.h"
#include "engine/localization/localize.h"
#include "engine/localization/localized_string.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::localization {
namespace {

// Starts with a comma because Load adds it to the project settings after other entries. The first
// language listed is the current one at the start.
const char* kLanguages = R"(, "localization": {"languages": ["English", "Russian"]})";

// The tables have two gaps the tests rely on: Menu/None is null in English and absent in Russian,
// and Menu/High exists in English only.
void Tables(const testing_support::TempDir& dir) {
  dir.Write("Localization/English.json", R"({"Menu/Play": "Play", "Menu/Low": "Low", "Menu/High": "High", "Menu/None": null})");
  dir.Write("Localization/Russian.json", R"({"Menu/Play": "Играть", "Menu/Low": "Низкое"})");
}

// Shows how a component's own fields take terms, both one by one and in a list. The names given in
// Fields are the keys used in the scene text.
class Holder : public Component {
public:
  LocalizedString message;
  std::vector<LocalizedString> more;
  template <class V>
  void Fields(V& v) {
    v("message", message);
    v("more", more);
  }
};

class Localisation : public ui_testing::UiTest {
public:
  // Holder belongs to this test, so the last argument registers it; the scene text could not name
  // it as a component type otherwise.
  Scene* LoadTexts() {
    return Load(R"(
      {"name": "Play", "components": [{"type": "Text", "fields": {"text": "?"}}, {"type": "Localize", "fields": {"term": "Menu/Play"}}]},
      {"name": "Off", "active": false, "components": [{"type": "Text", "fields": {"text": "?"}},
                                                      {"type": "Localize", "fields": {"term": "Menu/Play"}}]},
      {"name": "Quality", "components": [{"type": "Dropdown", "fields": {"options": [{"text": "a"}, {"text": "b"}], "value": 1}},
                                         {"type": "LocalizeDropdown", "fields": {"terms": ["Menu/Low", "Menu/High"]}}]},
      {"name": "Holder", "components": [{"type": "Holder", "fields": {"message": "Menu/Play",
                                                                      "more": [{"term": "Menu/Low"}, null, ""]}}]})",
                kLanguages, Tables, [](TypeRegistry& t) { t.Component<Holder>(); });
  }
};

TEST_F(Localisation, ATermTranslatesToTheCurrentLanguageOrToNothing) {
  ASSERT_TRUE(LoadTexts());
  Localization& l10n = Localization::Get();
  EXPECT_EQ(l10n.Languages(), (std::vector<std::string>{"English", "Russian"}));
  EXPECT_EQ(l10n.CurrentLanguage(), "English");
  EXPECT_EQ(l10n.Translate("Menu/Play"), "Play");
  // A null entry reads the same as a term the table lacks.
  EXPECT_EQ(l10n.Translate("Menu/None"), std::nullopt);
  EXPECT_EQ(l10n.Translate("Menu/Missing"), std::nullopt);
  EXPECT_EQ(l10n.Translate(""), std::nullopt);
  ASSERT_TRUE(l10n.SetCurrentLanguage("Russian"));
  EXPECT_EQ(l10n.Translate("Menu/High"), std::nullopt);  // no fallback to another language
  ScopedLogCapture log;
  EXPECT_FALSE(l10n.SetCurrentLanguage("Klingon"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Localization: Klingon is not a language of the project"));
  // The refused language must leave the previous choice in place.
  EXPECT_EQ(l10n.CurrentLanguage(), "Russian");
}

TEST_F(Localisation, SwitchingLanguagesUpdatesTheTexts) {
  ASSERT_TRUE(LoadTexts());
  ui::Text& play = Get<ui::Text>("Play");
  // The scene gave the text "?", so Localize has already replaced it during loading.
  EXPECT_EQ(play.GetText(), "Play");
  ui::Dropdown& quality = Get<ui::Dropdown>("Quality");
  EXPECT_EQ(quality.Options()[1].text, "High");

  ScopedLogCapture log;
  Localization::Get().SetCurrentLanguage("Russian");
  EXPECT_EQ(play.GetText(), "Играть");
  EXPECT_EQ(quality.Options()[0].text, "Низкое");
  EXPECT_EQ(quality.Options()[1].text, "");  // no Russian text: nothing shows, and the gap is reported once
  // The option texts are exchanged in place; the selection made in the scene must survive that.
  EXPECT_EQ(quality.Value(), 1);
  EXPECT_EQ(log->Count(LogLevel::Warning), 1);
  // The warning names the object that shows the term, so the gap can be found in the scene.
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "Localization: the term Menu/High has no Russian text (Quality)"));

  // An inactive text catches up when it is shown; a new term applies at once.
  GameObject& off = Find("Off");
  // Still the text from the scene: neither loading nor the switch to Russian reaches an inactive
  // object.
  EXPECT_EQ(off.GetComponent<ui::Text>()->GetText(), "?");
  off.SetActive(true);
  EXPECT_EQ(off.GetComponent<ui::Text>()->GetText(), "Играть");
  Get<Localize>("Play").SetTerm("Menu/Low");
  EXPECT_EQ(play.GetText(), "Низкое");
  Find("Play").SetActive(false);
  Localization::Get().SetCurrentLanguage("English");
  // The switch to English happened while the object was inactive, so it still shows Russian and
  // catches up only when activated below.
  EXPECT_EQ(play.GetText(), "Низкое");
  Find("Play").SetActive(true);
  EXPECT_EQ(play.GetText(), "Low");
}

TEST_F(Localisation, LocalizedStringsReadTermsFromContent) {
  ASSERT_TRUE(LoadTexts());
  Holder& h = Get<Holder>("Holder");
  EXPECT_EQ(h.message.Term(), "Menu/Play");
  EXPECT_EQ(h.message.ToString(), "Play");
  // The list mixes an object with a term, a null and a blank string. All three keep their place,
  // so the indices match the scene text.
  ASSERT_EQ(h.more.size(), 3u);
  EXPECT_EQ(h.more[0].Translation(), "Low");
  EXPECT_TRUE(h.more[1].IsEmpty());
  EXPECT_EQ(h.more[2].Translation(), std::nullopt);
  EXPECT_EQ(h.more[2].ToString(), LocalizedString().ToString());

  ScopedLogCapture log;
  // A number is no valid term, and a bad field makes the whole load fail instead of leaving the
  // field empty.
  EXPECT_FALSE(Load(R"({"name": "H", "components": [{"type": "Holder", "fields": {"message": 5}}]})", kLanguages, Tables,
                    [](TypeRegistry& t) { t.Component<Holder>(); }));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "field 'message': expected a term, got an integer"));
}

TEST_F(Localisation, BadTablesAreLoggedAndTranslateNothing) {
  ScopedLogCapture log;
  // The list holds a number and a repeated name. Both are reported and dropped, while German stays
  // although its table is never written.
  ASSERT_TRUE(Load(R"({"name": "X"})", R"(, "localization": {"languages": ["English", "German", 7, "English"]})",
                   [](const testing_support::TempDir& dir) {
                     dir.Write("Localization/English.json", R"({"Menu/Play": "Play", "Menu/Count": 3})");
                   }));
  Localization& l10n = Localization::Get();
  EXPECT_EQ(l10n.Languages(), (std::vector<std::string>{"English", "German"}));
  EXPECT_EQ(l10n.Translate("Menu/Play"), "Play");
  // The number 3 is not turned into text; the entry counts as missing, while Menu/Play in the same
  // table still works.
  EXPECT_EQ(l10n.Translate("Menu/Count"), std::nullopt);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Localization/English.json: the term Menu/Count holds 3, which is no text"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Localization: German has no string table (Localization/German.json)"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "project.json: localization.languages holds 7, which is no language name"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "project.json: the language English is listed twice"));
  // A language without a table can still be chosen, and its terms then translate to nothing rather
  // than falling back to English.
  ASSERT_TRUE(l10n.SetCurrentLanguage("German"));
  EXPECT_EQ(l10n.Translate("Menu/Play"), std::nullopt);
}

// A project without a localization section is valid: there is no current language, and a lookup
// gives nothing instead of failing.
TEST_F(Localisation, WithoutLanguagesEveryTermTranslatesToNothing) {
  ASSERT_TRUE(Load(R"({"name": "X"})"));
  EXPECT_TRUE(Localization::Get().Languages().empty());
  EXPECT_EQ(Localization::Get().CurrentLanguage(), "");
  EXPECT_EQ(LocalizedString("Menu/Play").Translation(), std::nullopt);
}

}  // namespace
}  // namespace engine::localization
