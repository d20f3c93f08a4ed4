#pragma once
// Asset paths and JSON paths as content messages write them.
//   asset path: the file's path under the content root, '/' separated, no extension
//               ("Data/Events/OnLevelLoaded"); it never leaves the root.
//   JSON path:  keys joined by '.', array positions as [i], odd keys quoted:
//               components[1].health, overrides["#Health.maxHealth"]
#include <string>
#include <string_view>
#include <vector>

namespace Engine::ContentPath {

// True for a well-formed asset path; otherwise `why` says what is wrong with it.
[[nodiscard]] bool Check(std::string_view assetPath, std::string& why);
// Same rules for a folder, where the empty text names the content root itself.
[[nodiscard]] bool CheckFolder(std::string_view folder, std::string& why);
// "Data/Events/OnLevelLoaded" -> "OnLevelLoaded".
[[nodiscard]] std::string Stem(std::string_view assetPath);
// Game code names resource folders by their place in the asset tree: "Assets/Resources/Data"
// is the content folder "Data". Anything else is already a content folder. No trailing '/'.
[[nodiscard]] std::string FromResourceFolder(std::string_view folder);
// The segment of an array position: "[3]".
[[nodiscard]] std::string Index(std::size_t position);
// Segments pushed by loaders, joined as described above.
[[nodiscard]] std::string JoinJson(const std::vector<std::string>& segments);

}  // namespace Engine::ContentPath
