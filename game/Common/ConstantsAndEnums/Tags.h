/*
 * Holds the tag strings as compile-time constants, plus one array of them all for code that walks
 * the full set. The views point at string literals, so they own nothing and stay valid for the
 * whole run.
 */
#pragma once
// Object tags. Content refers to tags by string, so the strings are exact (Friend/T-Rex has a slash
// and a hyphen).

#include <array>
#include <string_view>

namespace Common::ConstantsAndEnums::Tags {

inline constexpr std::string_view Untagged = "Untagged";
inline constexpr std::string_view Respawn = "Respawn";
inline constexpr std::string_view Finish = "Finish";
inline constexpr std::string_view EditorOnly = "EditorOnly";
inline constexpr std::string_view MainCamera = "MainCamera";
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view GameController = "GameController";
inline constexpr std::string_view CloseCamera = "CloseCamera";
inline constexpr std::string_view Missile = "Missile";
inline constexpr std::string_view LevelExit = "LevelExit";
inline constexpr std::string_view Pickup = "Pickup";
inline constexpr std::string_view PeekCamera = "PeekCamera";
inline constexpr std::string_view Friend_TRex = "Friend/T-Rex";

// A new tag needs its constant, a place here and a larger count: too many entries fail to compile,
// but too few leave empty views at the end.
inline constexpr std::array<std::string_view, 13> All{Untagged, Respawn,        Finish,      EditorOnly, MainCamera,
                                                      Player,   GameController, CloseCamera, Missile,    LevelExit,
                                                      Pickup,   PeekCamera,     Friend_TRex};

}  // namespace Common::ConstantsAndEnums::Tags
