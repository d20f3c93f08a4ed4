#pragma once
// One fault found in content: which file, where in it, and what is wrong.
#include <string>

namespace Engine {

struct ContentError {
  std::string file;  // relative to the content root, with its extension: "Prefabs/Tree.json"
  std::string path;  // JSON path inside the file: "components[1].health"; empty for the whole file
  std::string message;

  // "<file>: <path>: <message>"; an empty file or path is left out with its separator.
  [[nodiscard]] std::string ToString() const;
  bool operator==(const ContentError&) const = default;
};

}  // namespace Engine
