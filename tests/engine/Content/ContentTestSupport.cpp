/*
 * Lists the Ct test types' fields and methods by name for reflection, and backs the scratch folder
 * and fault look-up that content tests use. The registrations at the end give each class the
 * string that JSON writes as its "$type". A TempContent makes its folders when built, is filled
 * through Write and deletes everything when destroyed, so it must outlive whatever still reads
 * those files. Dump and FindError only read the fault list they are handed.
 */
#include "tests/engine/Content/ContentTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

namespace ContentTest {
namespace fs = std::filesystem;
using Engine::TypeBuilder;

void CtStat::Reflect(TypeBuilder<CtStat>& t) {
  t.Field("constant", &CtStat::constant)
      .Field("useConstant", &CtStat::useConstant)
      .Field("variable", &CtStat::variable);
}

void CtAsset::Reflect(TypeBuilder<CtAsset>& t) {
  // Each NonNegative limits the field named just before it, here radius and then delays, so a new
  // Field must not be slipped in between. The bumps counter is not listed; tests read it straight
  // from the object.
  t.Base<Engine::DataAsset>()
      .Field("count", &CtAsset::count)
      .Field("speed", &CtAsset::speed)
      .Field("precise", &CtAsset::precise)
      .Field("radius", &CtAsset::radius)
      .NonNegative()
      .Field("delays", &CtAsset::delays)
      .NonNegative()
      .Field("label", &CtAsset::label)
      .Field("color", &CtAsset::color)
      .Field("list", &CtAsset::list)
      .Field("offset", &CtAsset::offset)
      .Field("stat", &CtAsset::stat)
      .Field("other", &CtAsset::other)
      .Field("prefab", &CtAsset::prefab)
      .Field("prefabTarget", &CtAsset::prefabTarget)
      .Field("changed", &CtAsset::changed)
      .Method("Bump", &CtAsset::Bump)
      .Method("AddCount", &CtAsset::AddCount);
}

// Of the data members only hits is reflected. The rest is plain state that the methods write and
// tests read directly.
void CtTarget::Reflect(TypeBuilder<CtTarget>& t) {
  t.Base<Engine::Behaviour>()
      .Field("hits", &CtTarget::hits)
      .Method("Hit", &CtTarget::Hit)
      .Method("Add", &CtTarget::Add)
      .Method("Scale", &CtTarget::Scale)
      .Method("Flag", &CtTarget::Flag)
      .Method("Say", &CtTarget::Say)
      .Method("Take", &CtTarget::Take);
}

void CtTargetDerived::Reflect(TypeBuilder<CtTargetDerived>& t) {
  // The base link is what ties this class to CtTarget in reflection; it adds no members of its
  // own.
  t.Base<CtTarget>();
}

void CtOther::Reflect(TypeBuilder<CtOther>& t) {
  t.Base<Engine::Behaviour>().Field("value", &CtOther::value);
}

void CtHolder::Reflect(TypeBuilder<CtHolder>& t) {
  t.Base<Engine::Behaviour>()
      .Field("target", &CtHolder::target)
      .Field("object", &CtHolder::object)
      .Field("anchor", &CtHolder::anchor)
      .Field("asset", &CtHolder::asset)
      .Field("targets", &CtHolder::targets)
      .Field("byName", &CtHolder::byName)
      .Field("stat", &CtHolder::stat)
      .Field("hits", &CtHolder::hits)
      .Field("reach", &CtHolder::reach)
      .NonNegative()
      .Field("onUse", &CtHolder::onUse);
}

TempContent::TempContent() {
  std::string pattern = (fs::temp_directory_path() / "chopsaurus-content-XXXXXX").string();
  // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
  // buffer, and pattern holds the real path afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  _base = pattern;
  _root = _base / "content";
  _outside = _base / "outside";
  fs::create_directories(_root);
  fs::create_directories(_outside);
}

TempContent::~TempContent() {
  // With an error code remove_all reports failure instead of throwing; an exception leaving a
  // destructor would end the whole test program.
  std::error_code ec;
  fs::remove_all(_base, ec);
}

void TempContent::Write(const std::string& file, const std::string& text) const {
  const fs::path path = _root / file;
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

void TempContent::Write(const std::map<std::string, std::string>& files) const {
  for (const auto& [file, text] : files) Write(file, text);
}

std::string Dump(const std::vector<Engine::ContentError>& errors) {
  std::string out;
  for (const auto& e : errors) out += "  " + e.ToString() + "\n";
  return out.empty() ? "  (no faults)\n" : out;
}

const Engine::ContentError* FindError(const std::vector<Engine::ContentError>& errors, const std::string& file,
                                      const std::string& path, const std::string& part) {
  // The result points into the caller's vector, so it is valid only while that vector lives
  // unchanged.
  for (const auto& e : errors)
    if (e.file == file && e.path == path && e.message.find(part) != std::string::npos) return &e;
  return nullptr;
}

}  // namespace ContentTest

ENGINE_REGISTER_TYPE(ContentTest::CtAsset, "CtAsset")
ENGINE_REGISTER_TYPE(ContentTest::CtTarget, "CtTarget")
ENGINE_REGISTER_TYPE(ContentTest::CtTargetDerived, "CtTargetDerived")
ENGINE_REGISTER_TYPE(ContentTest::CtOther, "CtOther")
ENGINE_REGISTER_TYPE(ContentTest::CtHolder, "CtHolder")
