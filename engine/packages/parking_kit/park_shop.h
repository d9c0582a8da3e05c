#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class GameObject;
class Text;

WS_ENUM(ShopItemKind, Ring, Horn, Guard, Roof, Exhaust)

// One kind of item on sale, indexed by item number.
struct ShopItemList {
  std::vector<int> prices;
  std::vector<Ref<GameObject>> locks;
  std::vector<Ref<Text>> priceTexts;
};
WS_STRUCT_DECL(ShopItemList)

// The parking kit's shop: an item window that sells one item of one truck for money.
class ParkShop : public Component {
  WS_TYPE(ParkShop, Component)
  Ref<GameObject> itemWindow;
  int truckNumber = 0;
  int itemNumber = 0;
  ShopItemKind itemKind = ShopItemKind::Exhaust;
  ShopItemList rings;
  ShopItemList horns;
  ShopItemList guards;
  ShopItemList roofs;
  ShopItemList exhausts;
  std::string moneyKey;  // empty: the money key of the scene's ParkSavedKeys
  Ref<Text> moneyText;   // shows the money, if set

  void Start() override;
  // The player confirms in the item window.
  void Buy();
  void CloseWindow();

  ShopItemList& items(ShopItemKind kind);
  // "Exhaust", "Guard", ...: the word of the ownership and choice keys.
  static const std::string& word(ShopItemKind kind);

 private:
  void showMoney();
  // The key the money is kept under, or null when the scene names none.
  const std::string* money() const;
};

}  // namespace ws
