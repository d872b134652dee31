// The questions that the user has collected from all pages. The list lasts as long as the driver, and reaches the
// variable "MyFav" only when setup saves and resets.
#pragma once

#include <vector>

#include "engine/forms/records.h"

namespace zorv::gui {

// An element of "MyFav": a control of the main form set.
struct MyFavoriteRecord {
  uint16_t keyA;
  uint16_t keyB;
  efi::FormId form;

  bool operator==(const MyFavoriteRecord&) const = default;
};
static_assert(sizeof(MyFavoriteRecord) == 6);

// A broken record at the end is left out.
std::vector<MyFavoriteRecord> ParseFavorites(ByteSpan variable);

class FavoriteList {
 public:
  // Reads the stored list in the first setup run of a boot. A board that has none starts with the default favourites,
  // unless its owner has deleted them all.
  void LoadMyFavorites();
  Status Save() const;

  // One for each record, in the user's order. A record whose question does not exist has none, but is kept: the
  // question may come back.
  std::vector<engine::ControlPtr> Controls() const;

  // Says whether the question was new to the list.
  bool AddFavorite(const engine::ControlRecord& control);
  // Removes one record of the question, and says whether there was one.
  bool RemoveFavorite(const engine::ControlRecord& control);
  void DeleteAllFavorites();
  void RecoverDefaultFavorites();

 private:
  bool Append(const engine::ControlRecord& control);
  void SeedDefaultFavorites();

  std::vector<MyFavoriteRecord> records_;
  bool loaded_ = false;
  // A stored list that could not be read is not replaced until the user has made another.
  bool keepStored_ = false;
};

FavoriteList& Favorites();

}  // namespace zorv::gui
