#pragma once
// The saved store's keys as the game spells them, and the way composed keys are formed.
#include <string>
#include <string_view>

namespace ws::keys {

// On/off settings and owned items: any other value counts as off or not owned.
inline constexpr int kOn = 3;
inline constexpr int kOff = 0;

inline constexpr std::string_view Talvoren = "Talvoren";
inline constexpr std::string_view TruckLevelNum = "TruckLevelNum";
inline constexpr std::string_view TruckLevelIDcity = "TruckLevelIDcity";
inline constexpr std::string_view TruckLevelNumcity = "TruckLevelNumcity";
inline constexpr std::string_view Star = "Star";
inline constexpr std::string_view TruckMinutes = "TruckMinutes";
inline constexpr std::string_view TruckSeconds = "TruckSeconds";
inline constexpr std::string_view TotalPassed = "TotalPassed";
inline constexpr std::string_view PassedLevels = "PassedLevels";
inline constexpr std::string_view TotalFailed = "TotalFailed";
inline constexpr std::string_view TotalCollisions = "TotalCollisions";
inline constexpr std::string_view Coins = "Coins";
inline constexpr std::string_view LevelXP = "LevelXP";
inline constexpr std::string_view TruckID = "TruckID";
inline constexpr std::string_view Engine = "Engine";
inline constexpr std::string_view Speed = "Speed";
inline constexpr std::string_view Brake = "Brake";
inline constexpr std::string_view TruckColor = "TruckColor";
inline constexpr std::string_view AmbientSound = "AmbientSound";
inline constexpr std::string_view Shaft = "Shaft";
inline constexpr std::string_view amplifyColor = "amplifyColor";
inline constexpr std::string_view Quality = "Quality";
inline constexpr std::string_view Resolution = "Resolution";
inline constexpr std::string_view ilkoyun = "ilkoyun";
inline constexpr std::string_view ads = "ads";
// The loads delivered in the level being played, shared by its delivery zones.
inline constexpr std::string_view sayi = "sayi";
// The menu's sky choice, 1 to 3 (0: the scene's own), kept for every scene.
inline constexpr std::string_view Sky = "Sky";

// Plain concatenation with the decimal number: ("Engine", 2) -> "Engine2".
inline std::string composed(std::string_view word, int number) {
  return std::string(word) + std::to_string(number);
}
// (2, "ExhaustID") -> "2ExhaustID".
inline std::string composed(int number, std::string_view word) {
  return std::to_string(number) + std::string(word);
}
// (2, "Exhaust", 4) -> "2Exhaust4".
inline std::string composed(int number, std::string_view word, int item) {
  return std::to_string(number) + std::string(word) + std::to_string(item);
}

}  // namespace ws::keys
