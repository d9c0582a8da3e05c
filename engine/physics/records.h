#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace ws {

// Records owned in a hash map by instance id and walked in id order, so that every pass runs
// the same way run after run. A removal leaves a hole in the order until the next step
// closes it, so that removing costs nothing beyond the record itself.
template <class T>
class Records {
 public:
  struct Entry {
    int id;
    T* record;
  };
  struct iterator {
    Entry* at;
    Entry* end;
    void skip() {
      while (at != end && !at->record) ++at;
    }
    Entry& operator*() const { return *at; }
    iterator& operator++() {
      ++at;
      skip();
      return *this;
    }
    bool operator!=(const iterator& other) const { return at != other.at; }
  };

  void insert(int id, T* record) {
    owned_.emplace(id, std::unique_ptr<T>(record));
    if (order_.empty() || order_.back().id < id) {
      order_.push_back({id, record});
      return;
    }
    // An older id: a component enabled again.
    auto it = place(id);
    if (it != order_.end() && it->id == id) {
      it->record = record;
      --holes_;
    } else {
      order_.insert(it, {id, record});
    }
  }
  void erase(int id) {
    auto it = place(id);
    if (it != order_.end() && it->id == id && it->record) {
      it->record = nullptr;
      ++holes_;
    }
    owned_.erase(id);
  }
  void compact() {
    if (holes_ == 0) return;
    std::erase_if(order_, [](const Entry& e) { return !e.record; });
    holes_ = 0;
  }
  void clear() {
    order_.clear();
    owned_.clear();
    holes_ = 0;
  }
  bool empty() const { return owned_.empty(); }
  iterator begin() {
    iterator i{order_.data(), order_.data() + order_.size()};
    i.skip();
    return i;
  }
  iterator end() {
    Entry* e = order_.data() + order_.size();
    return {e, e};
  }

 private:
  typename std::vector<Entry>::iterator place(int id) {
    return std::lower_bound(order_.begin(), order_.end(), id,
                            [](const Entry& e, int i) { return e.id < i; });
  }
  std::unordered_map<int, std::unique_ptr<T>> owned_;
  std::vector<Entry> order_;
  std::size_t holes_ = 0;
};

}  // namespace ws
