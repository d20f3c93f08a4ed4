// Every balance formula's text must parse: a malformed one is named here, by file and field,
// before play, instead of failing at its first read deep inside a level.
#include <string>
#include <vector>

#include "engine/Content/AssetDatabase.h"
#include "game/Common/BalanceScripts/BalanceFormula.h"
#include "game/Common/SimpleExpressionEngine/Parser.h"
#include "game/Common/SimpleExpressionEngine/SyntaxException.h"
#include "game/Infrastructure/AssetManagement/ContentWalk.h"

namespace Infrastructure::AssetManagement {
namespace {

void CheckFormulaTexts(const ContentWalk& walk, std::vector<Engine::ContentError>& faults) {
  Engine::AssetDatabase& database = walk.database();
  for (const auto* formula : walk.All<Common::BalanceScripts::BalanceFormula>()) {
    try {
      (void)SimpleExpressionEngine::Parser::Parse(formula->priceFormula);
    } catch (const SimpleExpressionEngine::SyntaxException& e) {
      faults.push_back(
          {database.PathOf(*formula) + ".json", "priceFormula", "\"" + formula->priceFormula + "\": " + e.what()});
    }
  }
}

const bool kFormulaCheckRegistered = [] {
  RegisterGameContentCheck(CheckFormulaTexts);
  return true;
}();

}  // namespace
}  // namespace Infrastructure::AssetManagement
