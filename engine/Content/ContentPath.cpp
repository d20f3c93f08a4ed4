/*
 * Checks and builds the two kinds of path text that content uses: asset paths separated by
 * slashes, and the JSON paths shown in messages. Check and CheckFolder share one walk over the
 * segments and differ only in how they treat empty text and a .json ending. The first broken rule
 * fills `why` and ends the check; on success `why` is left as it was. Nothing here touches the
 * disk or keeps state between calls.
 */
#include "engine/Content/ContentPath.h"

namespace Engine::ContentPath {
namespace {
constexpr std::string_view kResources = "Assets/Resources";

// Needs non-empty text, because front() on an empty view is undefined; both callers deal with the
// empty case first.
bool CheckSegments(std::string_view text, std::string& why) {
  if (text.find('\\') != std::string_view::npos) {
    why = "asset paths use '/' separators, not '\\'";
    return false;
  }
  if (text.front() == '/') {
    why = "asset paths are relative to the content root, not absolute";
    return false;
  }
  // Visits the parts between slashes. "Data//X" gives "Data" and then an empty part, and "Data/"
  // ends with an empty part because start then equals the length, so both are refused.
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('/', start);
    const std::string_view part =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part.empty()) {
      why = "asset paths have no empty parts (\"//\" or a trailing '/')";
      return false;
    }
    if (part == "." || part == "..") {
      why = "asset paths may not contain \".\" or \"..\": they never leave the content root";
      return false;
    }
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

bool NeedsQuotes(const std::string& key) {
  if (key.empty()) return true;
  for (char c : key)
    if (c == '.' || c == '[' || c == ']' || c == '"' || c == '#' || c == '/' || c == ' ') return true;
  return false;
}
}  // namespace

bool Check(std::string_view assetPath, std::string& why) {
  if (assetPath.empty()) {
    why = "empty asset path";
    return false;
  }
  if (!CheckSegments(assetPath, why)) return false;
  if (assetPath.ends_with(".json")) {
    why = "asset paths are written without the .json extension";
    return false;
  }
  return true;
}

bool CheckFolder(std::string_view folder, std::string& why) {
  return folder.empty() || CheckSegments(folder, why);
}

std::string Stem(std::string_view assetPath) {
  const auto slash = assetPath.rfind('/');
  return std::string(slash == std::string_view::npos ? assetPath : assetPath.substr(slash + 1));
}

std::string FromResourceFolder(std::string_view folder) {
  while (folder.ends_with('/')) folder.remove_suffix(1);
  if (folder == kResources) return {};
  // The slash test keeps a sibling such as "Assets/ResourcesOld" whole. "Assets/Resources/Data"
  // loses 17 characters, the prefix and its slash, and becomes "Data".
  if (folder.starts_with(kResources) && folder.size() > kResources.size() && folder[kResources.size()] == '/')
    folder.remove_prefix(kResources.size() + 1);
  return std::string(folder);
}

std::string Index(std::size_t position) {
  std::string segment = "[";
  segment += std::to_string(position);
  segment += ']';
  return segment;
}

std::string JoinJson(const std::vector<std::string>& segments) {
  std::string out;
  for (const std::string& s : segments) {
    // Index segments attach without a dot, so "components", "[1]", "health" become
    // components[1].health.
    if (!s.empty() && s.front() == '[') {
      out += s;
    } else if (NeedsQuotes(s)) {
      out += "[\"" + s + "\"]";
    } else {
      if (!out.empty()) out += '.';
      out += s;
    }
  }
  return out;
}

}  // namespace Engine::ContentPath
