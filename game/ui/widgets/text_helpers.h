#pragma once
// Text helpers.
//
// LocalizeText: Localize() gives its text's Localize component the term of
// _localizedString; Localize(bool) does so only when told true, so that it can
// listen to a toggle. Content fields: "_text", "_localizedString".
//
// CopyText: Copy() sets, for each record in order, the text of To to the text of
// From. Content fields: "_copy" (records with "From" and "To").
#include <vector>

#include "engine/localization/localize.h"
#include "engine/localization/localized_string.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"

namespace game {

class LocalizeText : public engine::Component {
public:
  void Localize();
  void Localize(bool apply) {
    if (apply) Localize();
  }

  template <class V>
  void Fields(V& v) {
    v("_text", _text);
    v("_localizedString", _localizedString);
  }

private:
  engine::Ref<engine::localization::Localize> _text;
  engine::localization::LocalizedString _localizedString;
};

class CopyText : public engine::Component {
public:
  struct Data {
    engine::Ref<engine::ui::Text> From;
    engine::Ref<engine::ui::Text> To;

    void Copy() const;

    template <class V>
    void Fields(V& v) {
      v("From", From);
      v("To", To);
    }
  };

  void Copy() {
    for (const Data& data : _copy) data.Copy();
  }

  template <class V>
  void Fields(V& v) {
    v("_copy", _copy);
  }

private:
  std::vector<Data> _copy;
};

}  // namespace game
