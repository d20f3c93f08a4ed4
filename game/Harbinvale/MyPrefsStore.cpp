/*
 * Maps the four value kinds onto the engine store's integer, float and string calls, the overload
 * picked by the value's type. Bools go through the integer calls under the unchanged key, so a
 * bool and an int with the same key are one stored value.
 */
#include "game/Harbinvale/MyPrefsStore.h"

#include "engine/Store/Prefs.h"

namespace Harbinvale {

void MyPrefsStore::Read(std::string_view key, int& value) {
  value = Engine::Prefs::Store().GetInt(key, 0);
}

void MyPrefsStore::Read(std::string_view key, float& value) {
  value = Engine::Prefs::Store().GetFloat(key, 0.0f);
}

void MyPrefsStore::Read(std::string_view key, bool& value) {
  // An integer 2 stored under this key reads false here, though it is non-zero.
  value = Engine::Prefs::Store().GetInt(key, 0) == 1;
}

void MyPrefsStore::Read(std::string_view key, std::string& value) {
  value = Engine::Prefs::Store().GetString(key, "");
}

void MyPrefsStore::Write(std::string_view key, int value) {
  Engine::Prefs::Store().SetInt(key, value);
}

void MyPrefsStore::Write(std::string_view key, float value) {
  Engine::Prefs::Store().SetFloat(key, value);
}

void MyPrefsStore::Write(std::string_view key, bool value) {
  Engine::Prefs::Store().SetInt(key, value ? 1 : 0);
}

void MyPrefsStore::Write(std::string_view key, const std::string& value) {
  Engine::Prefs::Store().SetString(key, value);
}

}  // namespace Harbinvale
